// The reflected structs of the core math types, registered by hand with their fields so that the importer can set
// them from level and asset files ([x, y, z] or {"X": x, ...}).

#include "UObject/Class.h"

#include "CoreMinimal.h"
#include "Headless/PropertyImport.h"
#include "Headless/ReflectionRegistration.h"
#include "UObject/UnrealType.h"

#include <nlohmann/json.hpp>

namespace
{
	using UE::Reflection::FFieldBuilder;

	// All structs below go into this one package, so their full paths have the form
	// /Script/CoreUObject.Vector.
	constexpr const TCHAR* CorePackage = TEXT("/Script/CoreUObject");

	// Every field gets the same edit and Blueprint-visible flags, and the accessor is the only
	// link between the property and the C++ member. The builder stores no offset here: given the
	// address of a struct value, the accessor returns the address of the field inside it.
	template <class TStruct, class TField>
	void AddField(FFieldBuilder& Builder, const TCHAR* Name, FProperty::FAccessor Accessor)
	{
		Builder.Property<TField>(Name, CPF_Edit | CPF_BlueprintVisible, TEXT(""), TEXT(""), TEXT(""), Accessor, {});
	}

// Expects a local FFieldBuilder named B where it is used. The member's own spelling becomes the
// property name, so renaming a C++ member also changes the key that data files must use. The
// accessor returns void*, so the compiler does not check Type against the member; a float member
// listed as double would be read with the wrong size.
#define DUSKVALE_FIELD(Struct, Type, Member)                                                                           \
	AddField<Struct, Type>(B, TEXT(#Member), [](void* C) -> void* { return &static_cast<Struct*>(C)->Member; })

	// Register is handed on to ConstructStruct and adds the fields. It may be null for a struct
	// that has no reflected fields, as for the transform.
	template <class T>
	UScriptStruct* MakeStruct(const TCHAR* Name, void (*Register)(UScriptStruct*))
	{
		return UE::Reflection::ConstructStruct<T>(CorePackage, Name, nullptr, Register, {});
	}

	// A transform reads {"Translation"|"Location": vector, "Rotation": [pitch, yaw, roll] | {"Pitch":...} |
	// [x, y, z, w] quaternion, "Scale3D"|"Scale": vector or one number}. Its members are private, hence the hook.
	bool ImportTransform(void* Value, const nlohmann::json& Json, FString& OutError)
	{
		// The transform is changed in place, key by key. A key that is absent leaves its part as
		// it was, and an empty object succeeds without changing anything. When a later key fails,
		// the parts already set before it stay set, so a caller that needs all or nothing must
		// import into a copy.
		FTransform& Transform = *static_cast<FTransform*>(Value);
		if (!Json.is_object())
		{
			OutError = TEXT("expected an object with Translation, Rotation and Scale3D");
			return false;
		}
		const FPropertyImportContext Context;
		// The default nlohmann object keeps its keys sorted, not in file order. If both "Location"
		// and "Translation" are present, "Translation" is therefore applied last and wins.
		for (auto It = Json.begin(); It != Json.end(); ++It)
		{
			const FString Key(It.key().c_str());
			FString Error;
			if (Key.Equals(TEXT("Translation"), ESearchCase::IgnoreCase) ||
				Key.Equals(TEXT("Location"), ESearchCase::IgnoreCase))
			{
				// Starts from the current translation, so whatever ImportStruct does not write
				// keeps its present value when V is stored back.
				FVector V = Transform.GetTranslation();
				if (!FStructProperty::ImportStruct(TBaseStructure<FVector>::Get(), &V, It.value(), Context, Error))
				{
					// Puts the key in front of the inner error, so the message tells which part of
					// the transform was wrong.
					OutError = Key + TEXT(": ") + Error;
					return false;
				}
				Transform.SetTranslation(V);
			}
			else if (Key.Equals(TEXT("Rotation"), ESearchCase::IgnoreCase))
			{
				const nlohmann::json& R = It.value();
				// Only an array of exactly four elements counts as a quaternion. [0, 0, 0, 1]
				// comes here, while [0, 90, 0] and objects go to the rotator branch below.
				if (R.is_array() && R.size() == 4)
				{
					FQuat Q = Transform.GetRotation();
					if (!FStructProperty::ImportStruct(TBaseStructure<FQuat>::Get(), &Q, R, Context, Error))
					{
						OutError = Key + TEXT(": ") + Error;
						return false;
					}
					Transform.SetRotation(Q);
				}
				else
				{
					// The current rotation is turned into angles first, so that angles the
					// importer does not write survive the round trip through FRotator.
					FRotator Rot = Transform.GetRotation().Rotator();
					if (!FStructProperty::ImportStruct(TBaseStructure<FRotator>::Get(), &Rot, R, Context, Error))
					{
						OutError = Key + TEXT(": ") + Error;
						return false;
					}
					Transform.SetRotation(Rot.Quaternion());
				}
			}
			else if (Key.Equals(TEXT("Scale3D"), ESearchCase::IgnoreCase) ||
					 Key.Equals(TEXT("Scale"), ESearchCase::IgnoreCase))
			{
				// One number means uniform scale: 2 becomes (2, 2, 2). The continue skips the
				// vector import below, which is for the other forms.
				if (It.value().is_number())
				{
					const double S = It.value().get<double>();
					Transform.SetScale3D(FVector(S, S, S));
					continue;
				}
				FVector V = Transform.GetScale3D();
				if (!FStructProperty::ImportStruct(TBaseStructure<FVector>::Get(), &V, It.value(), Context, Error))
				{
					OutError = Key + TEXT(": ") + Error;
					return false;
				}
				Transform.SetScale3D(V);
			}
			else
			{
				// An unknown key is an error rather than being skipped, so a misspelling such as
				// "Scal" is reported and not silently lost.
				OutError = FString::Printf(TEXT("Transform has no field '%s'"), *Key);
				return false;
			}
		}
		return true;
	}

	// The counterpart of ImportTransform: it writes keys and array orders which that function
	// reads back.
	void ExportTransform(const void* Value, nlohmann::json& Out)
	{
		const FTransform& T = *static_cast<const FTransform*>(Value);
		const FVector L = T.GetTranslation();
		// Rotation is written as three angles, not four quaternion components. On import the array
		// has size 3 and so takes the rotator branch.
		const FRotator R = T.GetRotation().Rotator();
		const FVector S = T.GetScale3D();
		// Replaces whatever Out held before, so no older keys remain beside the three written
		// here.
		Out = nlohmann::json::object();
		Out["Translation"] = {L.X, L.Y, L.Z};
		Out["Rotation"] = {R.Pitch, R.Yaw, R.Roll};
		Out["Scale3D"] = {S.X, S.Y, S.Z};
	}
} // namespace

UScriptStruct* TBaseStructure<FVector>::Get()
{
	// The function-local static builds the struct on the first call, and later calls return the
	// same pointer, so pointer comparison identifies the type. The other Get functions work the
	// same way. Fields are registered in the order in which an array lists them: [1, 2, 3] gives
	// X=1, Y=2, Z=3.
	static UScriptStruct* S = MakeStruct<FVector>(TEXT("Vector"),
												  [](UScriptStruct* O)
												  {
													  FFieldBuilder B(O);
													  DUSKVALE_FIELD(FVector, double, X);
													  DUSKVALE_FIELD(FVector, double, Y);
													  DUSKVALE_FIELD(FVector, double, Z);
												  });
	return S;
}

UScriptStruct* TBaseStructure<FVector3f>::Get()
{
	// The single-precision vector needs float here, since its accessors hand out addresses of
	// float members.
	static UScriptStruct* S = MakeStruct<FVector3f>(TEXT("Vector3f"),
													[](UScriptStruct* O)
													{
														FFieldBuilder B(O);
														DUSKVALE_FIELD(FVector3f, float, X);
														DUSKVALE_FIELD(FVector3f, float, Y);
														DUSKVALE_FIELD(FVector3f, float, Z);
													});
	return S;
}

UScriptStruct* TBaseStructure<FVector2D>::Get()
{
	static UScriptStruct* S = MakeStruct<FVector2D>(TEXT("Vector2D"),
													[](UScriptStruct* O)
													{
														FFieldBuilder B(O);
														DUSKVALE_FIELD(FVector2D, double, X);
														DUSKVALE_FIELD(FVector2D, double, Y);
													});
	return S;
}

UScriptStruct* TBaseStructure<FVector4>::Get()
{
	static UScriptStruct* S = MakeStruct<FVector4>(TEXT("Vector4"),
												   [](UScriptStruct* O)
												   {
													   FFieldBuilder B(O);
													   DUSKVALE_FIELD(FVector4, double, X);
													   DUSKVALE_FIELD(FVector4, double, Y);
													   DUSKVALE_FIELD(FVector4, double, Z);
													   DUSKVALE_FIELD(FVector4, double, W);
												   });
	return S;
}

UScriptStruct* TBaseStructure<FRotator>::Get()
{
	// The array order is pitch, yaw, roll, so [0, 90, 0] is a yaw of 90. ExportTransform writes
	// its angles in the same order.
	static UScriptStruct* S = MakeStruct<FRotator>(TEXT("Rotator"),
												   [](UScriptStruct* O)
												   {
													   FFieldBuilder B(O);
													   DUSKVALE_FIELD(FRotator, double, Pitch);
													   DUSKVALE_FIELD(FRotator, double, Yaw);
													   DUSKVALE_FIELD(FRotator, double, Roll);
												   });
	return S;
}

UScriptStruct* TBaseStructure<FQuat>::Get()
{
	// W comes last, which is the order ImportTransform relies on for four-element rotations.
	static UScriptStruct* S = MakeStruct<FQuat>(TEXT("Quat"),
												[](UScriptStruct* O)
												{
													FFieldBuilder B(O);
													DUSKVALE_FIELD(FQuat, double, X);
													DUSKVALE_FIELD(FQuat, double, Y);
													DUSKVALE_FIELD(FQuat, double, Z);
													DUSKVALE_FIELD(FQuat, double, W);
												});
	return S;
}

UScriptStruct* TBaseStructure<FTransform>::Get()
{
	static UScriptStruct* S = []()
	{
		// No fields are registered, because the members are private and cannot be reached by
		// accessors. Both JSON directions go through the hooks instead, which are set before the
		// static is ready and thus before a caller of Get can see the struct.
		UScriptStruct* Struct = MakeStruct<FTransform>(TEXT("Transform"), nullptr);
		Struct->SetJsonHooks(&ImportTransform, &ExportTransform);
		return Struct;
	}();
	return S;
}

UScriptStruct* TBaseStructure<FBox>::Get()
{
	// IsValid is a field of its own beside the two corners; nothing here derives it from Min and
	// Max.
	static UScriptStruct* S = MakeStruct<FBox>(TEXT("Box"),
											   [](UScriptStruct* O)
											   {
												   FFieldBuilder B(O);
												   DUSKVALE_FIELD(FBox, FVector, Min);
												   DUSKVALE_FIELD(FBox, FVector, Max);
												   DUSKVALE_FIELD(FBox, uint8, IsValid);
											   });
	return S;
}

UScriptStruct* TBaseStructure<FIntPoint>::Get()
{
	static UScriptStruct* S = MakeStruct<FIntPoint>(TEXT("IntPoint"),
													[](UScriptStruct* O)
													{
														FFieldBuilder B(O);
														DUSKVALE_FIELD(FIntPoint, int32, X);
														DUSKVALE_FIELD(FIntPoint, int32, Y);
													});
	return S;
}

UScriptStruct* TBaseStructure<FIntVector>::Get()
{
	static UScriptStruct* S = MakeStruct<FIntVector>(TEXT("IntVector"),
													 [](UScriptStruct* O)
													 {
														 FFieldBuilder B(O);
														 DUSKVALE_FIELD(FIntVector, int32, X);
														 DUSKVALE_FIELD(FIntVector, int32, Y);
														 DUSKVALE_FIELD(FIntVector, int32, Z);
													 });
	return S;
}

UScriptStruct* TBaseStructure<FLinearColor>::Get()
{
	static UScriptStruct* S = MakeStruct<FLinearColor>(TEXT("LinearColor"),
													   [](UScriptStruct* O)
													   {
														   FFieldBuilder B(O);
														   DUSKVALE_FIELD(FLinearColor, float, R);
														   DUSKVALE_FIELD(FLinearColor, float, G);
														   // The two uses of B do not collide: the builder is
														   // the local variable, while the member is looked up
														   // inside FLinearColor.
														   DUSKVALE_FIELD(FLinearColor, float, B);
														   DUSKVALE_FIELD(FLinearColor, float, A);
													   });
	return S;
}

UScriptStruct* TBaseStructure<FColor>::Get()
{
	// Registered R, G, B, A (not memory order) so that [r, g, b, a] reads as written.
	static UScriptStruct* S = MakeStruct<FColor>(TEXT("Color"),
												 [](UScriptStruct* O)
												 {
													 FFieldBuilder B(O);
													 DUSKVALE_FIELD(FColor, uint8, R);
													 DUSKVALE_FIELD(FColor, uint8, G);
													 DUSKVALE_FIELD(FColor, uint8, B);
													 DUSKVALE_FIELD(FColor, uint8, A);
												 });
	return S;
}

namespace
{
	// Registered when the library loads, so that FindObject<UScriptStruct> finds them by name.
	struct FRegisterCoreStructs
	{
		// Runs during static initialization. The order of the calls is free, since each Get builds
		// its struct on demand, even if another initializer asked for it earlier. A new struct
		// needs a line here too, or it cannot be found by name until some code first calls its
		// Get.
		FRegisterCoreStructs()
		{
			TBaseStructure<FVector>::Get();
			TBaseStructure<FVector3f>::Get();
			TBaseStructure<FVector2D>::Get();
			TBaseStructure<FVector4>::Get();
			TBaseStructure<FRotator>::Get();
			TBaseStructure<FQuat>::Get();
			TBaseStructure<FTransform>::Get();
			TBaseStructure<FBox>::Get();
			TBaseStructure<FIntPoint>::Get();
			TBaseStructure<FIntVector>::Get();
			TBaseStructure<FLinearColor>::Get();
			TBaseStructure<FColor>::Get();
		}
	} GRegisterCoreStructs;
} // namespace
