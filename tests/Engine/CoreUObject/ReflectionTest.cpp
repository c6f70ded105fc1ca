/*
 * Exercises the reflection layer from the outside: class, property, enum and function lookup, JSON
 * import and text export of property values, and event dispatch. The tests read the descriptors of
 * the types in ReflectionTestTypes.h, then create objects with NewObject and change them through
 * properties, the importer or ProcessEvent. Results are checked against the plain C++ members or
 * against exported text. Event handlers and call records are kept outside the objects, in
 * FBlueprintEvents, which is why every test runs between two resets of the process caches. Within
 * a test the order of calls matters wherever recorded calls are counted.
 */
#include "ReflectionTestTypes.h"

#include "Headless/BlueprintEvents.h"
#include "UObject/Class.h"
#include "Headless/ProcessCaches.h"
#include "Headless/PropertyImport.h"
#include "UObject/UnrealType.h"
#include "UObject/UObjectHash.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
	class ReflectionTest : public testing::Test
	{
	protected:
		// The reset runs on both sides of a test, so that it starts from fresh process-wide state
		// whatever ran before it and hands nothing on to the next one.
		void SetUp() override { FProcessCaches::ResetAll(); }
		void TearDown() override { FProcessCaches::ResetAll(); }

		// Parses the literal and passes it to the importer. A malformed literal makes nlohmann's
		// parse throw instead of returning false, so JsonText must be valid JSON even in the
		// failure cases. The default context has no object resolver, so a test that imports an
		// object by its bare name must pass its own.
		static bool Import(UObject* Object, const TCHAR* Property, const char* JsonText, FString& OutError,
						   const FPropertyImportContext& Context = FPropertyImportContext())
		{
			return FPropertyImport::ImportProperty(Object, FString(Property), nlohmann::json::parse(JsonText), Context,
												   OutError);
		}
	};
} // namespace

TEST_F(ReflectionTest, ClassNamesHaveNoPrefixAndWalkTheSuperChain)
{
	UClass* Child = UReflectionTestChild::StaticClass();
	EXPECT_EQ(Child->GetName(), TEXT("ReflectionTestChild"));
	ASSERT_NE(Child->GetSuperClass(), nullptr);
	EXPECT_EQ(Child->GetSuperClass()->GetName(), TEXT("ReflectionTestBase"));
	EXPECT_EQ(Child->GetSuperClass()->GetSuperClass(), UObject::StaticClass());
	EXPECT_EQ(UObject::StaticClass()->GetName(), TEXT("Object"));
	EXPECT_EQ(UObject::StaticClass()->GetSuperClass(), nullptr);
	EXPECT_TRUE(Child->IsChildOf(UReflectionTestBase::StaticClass()));
	EXPECT_FALSE(UReflectionTestBase::StaticClass()->IsChildOf(Child));

	// The short name and the full package path both lead to the same UClass, so the pointers can
	// be compared directly.
	EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("ReflectionTestChild")), Child);
	EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Script/CoreUObjectTests.ReflectionTestChild")), Child);
	// FindByName is more lenient: it ignores case and accepts the C++ name with its U prefix. An
	// unknown name gives null.
	EXPECT_EQ(UClass::FindByName(TEXT("reflectiontestchild")), Child);
	EXPECT_EQ(UClass::FindByName(TEXT("UReflectionTestChild")), Child);
	EXPECT_EQ(UClass::FindByName(TEXT("NoSuchClass")), nullptr);
	EXPECT_EQ(Child->GetOuter()->GetName(), TEXT("/Script/CoreUObjectTests"));
}

TEST_F(ReflectionTest, ClassFlagsAndConfigNameComeFromTheSpecifiers)
{
	EXPECT_EQ(UReflectionTestBase::StaticClass()->ClassConfigName, FName(TEXT("Engine")));
	EXPECT_TRUE(UReflectionTestBase::StaticClass()->HasAnyClassFlags(CLASS_Config));
	// Config carries over to subclasses, as in the engine.
	EXPECT_EQ(UReflectionTestChild::StaticClass()->ClassConfigName, FName(TEXT("Engine")));
	EXPECT_TRUE(UReflectionTestAbstract::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_FALSE(UReflectionTestChild::StaticClass()->HasAnyClassFlags(CLASS_Abstract));

	// A C++-abstract class has no default object and cannot be instantiated, but is registered.
	EXPECT_EQ(UReflectionTestAbstract::StaticClass()->GetDefaultObject(), nullptr);
	// Creation fails by returning null here, so code that instantiates a class chosen at run time
	// has to test the result.
	EXPECT_EQ(NewObject<UReflectionTestAbstract>(), nullptr);

	TArray<UClass*> Derived;
	// The result holds subclasses only; the class that was asked about is not part of its own
	// list.
	GetDerivedClasses(UReflectionTestBase::StaticClass(), Derived);
	EXPECT_TRUE(Derived.Contains(UReflectionTestChild::StaticClass()));
	EXPECT_FALSE(Derived.Contains(UReflectionTestBase::StaticClass()));
}

TEST_F(ReflectionTest, PropertiesAreFoundByNameAcrossBaseClasses)
{
	UClass* Child = UReflectionTestChild::StaticClass();
	// The search starts at the child and climbs to the base, yet the owner class stays the one
	// that declares the property. The ASSERT stops the test here, since the lines below
	// dereference the pointer.
	FIntProperty* BaseCount = FindFProperty<FIntProperty>(Child, TEXT("BaseCount"));
	ASSERT_NE(BaseCount, nullptr);
	EXPECT_EQ(BaseCount->GetOwnerClass(), UReflectionTestBase::StaticClass());
	EXPECT_TRUE(BaseCount->HasAnyPropertyFlags(CPF_Edit));
	EXPECT_EQ(BaseCount->GetPropertyFlags() & CPF_Edit, CPF_Edit);
	EXPECT_EQ(BaseCount->GetMetaData(TEXT("Category")), TEXT("Base"));
	// Names compare without regard to case, and the lookup yields the same descriptor object, not
	// a second one.
	EXPECT_EQ(Child->FindPropertyByName(FName(TEXT("basecount"))), BaseCount);
	// The wrong kind is not returned.
	EXPECT_EQ(FindFProperty<FFloatProperty>(Child, TEXT("BaseCount")), nullptr);
	EXPECT_EQ(Child->FindPropertyByName(FName(TEXT("Missing"))), nullptr);

	// Own properties first, in declaration order, then the base's.
	TArray<FString> Names;
	for (TFieldIterator<FProperty> It(Child); It; ++It)
	{
		Names.Add(It->GetName());
	}
	// Guards the indexing below: Names[0] and Last() need a filled array.
	ASSERT_GE(Names.Num(), 3);
	EXPECT_EQ(Names[0], TEXT("Points"));
	EXPECT_EQ(Names.Last(), TEXT("bOtherFlag"));
	// Secret is the last property the child declares and BaseCount the first of the base, so this
	// comparison pins the border between the two classes in the iteration order.
	EXPECT_LT(Names.Find(TEXT("Secret")), Names.Find(TEXT("BaseCount")));

	UReflectionTestChild* Object = NewObject<UReflectionTestChild>();
	Object->BaseCount = 41;
	// A property descriptor belongs to the class and holds no value; the object is passed in as
	// the container. Both ways of reading, by value and by address, must reach the member assigned
	// above.
	EXPECT_EQ(BaseCount->GetPropertyValue_InContainer(Object), 41);
	EXPECT_EQ(*BaseCount->ContainerPtrToValuePtr<int32>(Object), 41);

	FObjectProperty* Target = FindFProperty<FObjectProperty>(Child, TEXT("Target"));
	ASSERT_NE(Target, nullptr);
	EXPECT_EQ(Target->GetPropertyClass(), UReflectionTestBase::StaticClass());
	EXPECT_EQ(Target->GetCPPType(), TEXT("TObjectPtr<UReflectionTestBase>"));
	FArrayProperty* Points = FindFProperty<FArrayProperty>(Child, TEXT("Points"));
	ASSERT_NE(Points, nullptr);
	// An array property describes its elements through a nested property. CastField gives null
	// when the kind differs, which also makes it the kind check for the enum, class and weak
	// object properties below.
	FStructProperty* Inner = CastField<FStructProperty>(Points->Inner);
	ASSERT_NE(Inner, nullptr);
	EXPECT_EQ(Inner->GetStruct(), FReflectionTestPoint::StaticStruct());
	EXPECT_EQ(FReflectionTestPoint::StaticStruct()->GetName(), TEXT("ReflectionTestPoint"));
	EXPECT_NE(CastField<FEnumProperty>(Child->FindPropertyByName(FName(TEXT("Mode")))), nullptr);
	EXPECT_NE(CastField<FClassProperty>(Child->FindPropertyByName(FName(TEXT("SpawnClass")))), nullptr);
	EXPECT_NE(CastField<FWeakObjectProperty>(Child->FindPropertyByName(FName(TEXT("WeakTarget")))), nullptr);
}

TEST_F(ReflectionTest, PrivatePropertyIsSetThroughTheImporter)
{
	UReflectionTestChild* Object = NewObject<UReflectionTestChild>();
	FProperty* Secret = Object->GetClass()->FindPropertyByName(FName(TEXT("Secret")));
	ASSERT_NE(Secret, nullptr);
	EXPECT_TRUE(Secret->HasAnyPropertyFlags(CPF_NativeAccessSpecifierPrivate));
	EXPECT_EQ(Secret->GetMetaData(TEXT("ClampMin")), TEXT("0.0"));
	FString Error;
	EXPECT_TRUE(Import(Object, TEXT("Secret"), "2.5", Error)) << *Error;
	// GetSecret reads the C++ member itself, so it confirms the write without going through
	// reflection; the export on the next line then reads the value back through it.
	EXPECT_FLOAT_EQ(Object->GetSecret(), 2.5f);
	EXPECT_EQ(FPropertyImport::ExportPropertyText(Object, TEXT("Secret")), TEXT("2.5"));
}

TEST_F(ReflectionTest, BitfieldBoolsAreReadAndWrittenWithoutTouchingTheirNeighbours)
{
	UReflectionTestChild* Object = NewObject<UReflectionTestChild>();
	FBoolProperty* Flag = FindFProperty<FBoolProperty>(Object->GetClass(), TEXT("bBaseFlag"));
	ASSERT_NE(Flag, nullptr);
	EXPECT_TRUE(Flag->IsBitfield());
	// A single bit has no address, so the pointer lookup returns null for a bit-field. Such a flag
	// must be read and written with the InContainer accessors, which can mask the bit.
	EXPECT_EQ(Flag->ContainerPtrToValuePtr<void>(Object), nullptr);
	EXPECT_FALSE(Flag->GetPropertyValue_InContainer(Object));
	Flag->SetPropertyValue_InContainer(Object, true);
	EXPECT_TRUE(Object->bBaseFlag);
	// The constructor starts bBaseFlag at 0 and bOtherFlag at 1. Writing the whole byte instead of
	// one bit would disturb this neighbour.
	EXPECT_TRUE(Object->bOtherFlag);

	FString Error;
	EXPECT_TRUE(Import(Object, TEXT("bOtherFlag"), "false", Error)) << *Error;
	EXPECT_FALSE(Object->bOtherFlag);
	EXPECT_TRUE(Object->bBaseFlag);
	// A string is not converted to a bool. The import fails and the flag keeps the true it was
	// given earlier.
	EXPECT_FALSE(Import(Object, TEXT("bBaseFlag"), "\"yes\"", Error));
	EXPECT_TRUE(Object->bBaseFlag);
}

TEST_F(ReflectionTest, ImporterSetsEveryKindOfValue)
{
	// One import: the property to set, the JSON to feed in, and the text the exporter must give
	// back afterwards.
	struct FCase
	{
		const TCHAR* Property;
		const char* Json;
		const TCHAR* Expected;
	};
	// Input is looser than output. Whole floats such as 8.0 pass as integers, enumerators may be
	// short names, qualified names or numbers (5 becomes "Running"), and structs may be arrays in
	// field order, so [10,20,30] sets Pitch 10, Yaw 20 and Roll 30. Exported object keys come out
	// alphabetically, which is why Tag precedes Weight. Fields left out keep their defaults: the
	// second point names only Z, so X and Y stay 0.0 and Weight stays 1.0.
	const FCase Cases[] = {
		{TEXT("BaseCount"), "7", TEXT("7")},
		{TEXT("BaseCount"), "8.0", TEXT("8")},
		{TEXT("Mode"), "\"Running\"", TEXT("\"Running\"")},
		{TEXT("Mode"), "\"EReflectionTestMode::Walking\"", TEXT("\"Walking\"")},
		{TEXT("Mode"), "5", TEXT("\"Running\"")},
		{TEXT("Points"), "[{\"Location\":[1,2,3],\"Weight\":0.5,\"Tag\":\"A\"},{\"Location\":{\"Z\":9}}]",
		 TEXT("[{\"Location\":{\"X\":1.0,\"Y\":2.0,\"Z\":3.0},\"Tag\":\"A\",\"Weight\":0.5},"
			  "{\"Location\":{\"X\":0.0,\"Y\":0.0,\"Z\":9.0},\"Tag\":\"None\",\"Weight\":1.0}]")},
		{TEXT("Points"), "[]", TEXT("[]")},
		{TEXT("Facing"), "[10,20,30]", TEXT("{\"Pitch\":10.0,\"Roll\":30.0,\"Yaw\":20.0}")},
		{TEXT("Tint"), "[1,0.5,0,1]", TEXT("{\"A\":1.0,\"B\":0.0,\"G\":0.5,\"R\":1.0}")},
		{TEXT("Tags"), "[\"One\",\"Two\"]", TEXT("[\"One\",\"Two\"]")},
		{TEXT("Label"), "\"Hello\"", TEXT("\"Hello\"")},
		{TEXT("Title"), "\"World\"", TEXT("\"World\"")},
		{TEXT("SpawnClass"), "\"ReflectionTestChild\"", TEXT("\"/Script/CoreUObjectTests.ReflectionTestChild\"")},
		{TEXT("SpawnClass"), "null", TEXT("null")},
		{TEXT("Target"), "null", TEXT("null")},
		{TEXT("Bounds"), "{\"Min\":[0,0,0],\"Max\":[1,2,3],\"IsValid\":1}",
		 TEXT("{\"IsValid\":1,\"Max\":{\"X\":1.0,\"Y\":2.0,\"Z\":3.0},\"Min\":{\"X\":0.0,\"Y\":0.0,\"Z\":0.0}}")},
		// As in the engine, a box given without its valid flag keeps the default's (ForceInit: not valid).
		{TEXT("Bounds"), "{\"Min\":[0,0,0],\"Max\":[1,2,3]}",
		 TEXT("{\"IsValid\":0,\"Max\":{\"X\":1.0,\"Y\":2.0,\"Z\":3.0},\"Min\":{\"X\":0.0,\"Y\":0.0,\"Z\":0.0}}")},
		{TEXT("Swatch"), "[255,128,0,255]", TEXT("{\"A\":255,\"B\":0,\"G\":128,\"R\":255}")},
		{TEXT("Range"), "2.5", TEXT("2.5")},
		{TEXT("SpawnClasses"), "[\"ReflectionTestChild\", null]",
		 TEXT("[\"/Script/CoreUObjectTests.ReflectionTestChild\",null]")},
	};
	for (const FCase& Case : Cases)
	{
		// A new object for each case keeps values from carrying over; otherwise the null and
		// empty-array cases would start from what earlier rows had set.
		UReflectionTestChild* Object = NewObject<UReflectionTestChild>();
		FString Error;
		EXPECT_TRUE(Import(Object, Case.Property, Case.Json, Error))
			<< Case.Property << " " << Case.Json << ": " << *Error;
		EXPECT_EQ(FPropertyImport::ExportPropertyText(Object, FString(Case.Property)), FString(Case.Expected))
			<< Case.Property << " " << Case.Json;
	}
}

TEST_F(ReflectionTest, ImportErrorsComeBackAsTextAndLeaveTheValue)
{
	struct FCase
	{
		const TCHAR* Property;
		const char* Json;
		// Matched as a substring, so a row needs to hold only the telling part of the message.
		const TCHAR* ExpectedInError;
	};
	// Several rows sit on a boundary: 99999999999 exceeds the int32 maximum of 2147483647, and 3
	// falls in the gap between Walking (1) and Running (5). Nested failures name the way down to
	// the bad value, first the element index, then the field, as in "Location: Y:". For Target, an
	// asset path and a bare name fail differently, because only the bare name needs a resolver.
	const FCase Cases[] = {
		{TEXT("BaseCount"), "\"abc\"", TEXT("expected a number, got a string")},
		{TEXT("BaseCount"), "1.5", TEXT("expected an integer")},
		{TEXT("BaseCount"), "99999999999", TEXT("out of range")},
		{TEXT("Mode"), "\"Flying\"", TEXT("'Flying' is not a value of EReflectionTestMode")},
		{TEXT("Mode"), "3", TEXT("is not a value")},
		{TEXT("Mode"), "[1]", TEXT("expected an enumerator name")},
		{TEXT("Points"), "{\"a\":1}", TEXT("expected an array")},
		{TEXT("Points"), "[{\"Nope\":1}]", TEXT("[0]: ReflectionTestPoint has no field 'Nope'")},
		{TEXT("Points"), "[{\"Location\":[1,\"x\",3]}]", TEXT("Location: Y: expected a number")},
		{TEXT("Facing"), "[1,2,3,4]", TEXT("has 3 fields")},
		{TEXT("Facing"), "true", TEXT("expected an object or an array")},
		{TEXT("Title"), "5", TEXT("expected a string")},
		{TEXT("SpawnClass"), "\"Object\"", TEXT("is not a ReflectionTestBase")},
		{TEXT("SpawnClass"), "\"NoSuchClass\"", TEXT("no class 'NoSuchClass'")},
		{TEXT("Target"), "\"/Game/Tests/Missing.Missing\"", TEXT("no asset")},
		{TEXT("Target"), "\"SomeActor\"", TEXT("no object resolver")},
		{TEXT("Target"), "42", TEXT("expected an object path or name")},
		{TEXT("NoSuchProperty"), "1", TEXT("has no property of that name")},
	};
	for (const FCase& Case : Cases)
	{
		UReflectionTestChild* Object = NewObject<UReflectionTestChild>();
		// The snapshot covers the whole object, so a failed import that changed some other
		// property would show up as well.
		const FString Before = FPropertyImport::ExportObjectText(Object);
		FString Error;
		EXPECT_FALSE(Import(Object, Case.Property, Case.Json, Error)) << Case.Property << " " << Case.Json;
		EXPECT_TRUE(Error.Contains(Case.ExpectedInError)) << Case.Property << " " << Case.Json << " gave: " << *Error;
		EXPECT_TRUE(Error.StartsWith(Case.Property)) << *Error;
		// Points is left out of the comparison: this test makes no promise about the array's
		// contents after one of its elements fails to import.
		if (FString(Case.Property) != TEXT("Points"))
		{
			EXPECT_EQ(FPropertyImport::ExportObjectText(Object), Before) << Case.Property << " " << Case.Json;
		}
	}
}

TEST_F(ReflectionTest, ObjectReferencesByNameGoThroughTheResolverWithAClassCheck)
{
	UReflectionTestChild* Object = NewObject<UReflectionTestChild>();
	UReflectionTestBase* Other = NewObject<UReflectionTestBase>(GetTransientPackage(), TEXT("OtherThing"));
	UReflectionTestPart* WrongKind = NewObject<UReflectionTestPart>();
	FPropertyImportContext Context;
	// The lambda captures by reference, so the context must not be used after these locals go out
	// of scope. It returns null for names it does not know.
	Context.ResolveObjectByName = [&](const FString& Name) -> UObject*
	{
		if (Name == TEXT("OtherThing"))
		{
			return Other;
		}
		return Name == TEXT("Part") ? WrongKind : nullptr;
	};
	FString Error;
	EXPECT_TRUE(Import(Object, TEXT("Target"), "\"OtherThing\"", Error, Context)) << *Error;
	EXPECT_EQ(Object->Target, Other);
	EXPECT_TRUE(Import(Object, TEXT("WeakTarget"), "\"OtherThing\"", Error, Context)) << *Error;
	EXPECT_EQ(Object->WeakTarget.Get(), Other);
	// The resolver does return an object for "Part", but of an unrelated class. The importer
	// checks the class itself, so a resolver need not know which property it is serving.
	EXPECT_FALSE(Import(Object, TEXT("Target"), "\"Part\"", Error, Context));
	EXPECT_TRUE(Error.Contains(TEXT("is a ReflectionTestPart, not a ReflectionTestBase"))) << *Error;
	EXPECT_FALSE(Import(Object, TEXT("Target"), "\"Nobody\"", Error, Context));
	EXPECT_TRUE(Error.Contains(TEXT("no object named 'Nobody'"))) << *Error;
	// Neither the wrong class nor the unknown name has cleared the earlier reference.
	EXPECT_EQ(Object->Target, Other);

	// A whole properties object: every error is listed, the good values are set.
	TArray<FString> Errors;
	// The import does not stop at the first failure and is not rolled back. Mode and Bad give one
	// error each, making two, while BaseCount becomes 12 even though the call returns false.
	EXPECT_FALSE(FPropertyImport::ImportProperties(
		Object, nlohmann::json::parse(R"({"BaseCount": 12, "Mode": "Nope", "Bad": 1})"), Context, Errors));
	EXPECT_EQ(Errors.Num(), 2);
	EXPECT_EQ(Object->BaseCount, 12);
}

TEST_F(ReflectionTest, EnumsKnowTheirNamesValuesAndDisplayNames)
{
	UEnum* Enum = StaticEnum<EReflectionTestMode>();
	ASSERT_NE(Enum, nullptr);
	EXPECT_EQ(Enum->GetName(), TEXT("EReflectionTestMode"));
	EXPECT_EQ(FindObject<UEnum>(nullptr, TEXT("EReflectionTestMode")), Enum);
	// The string form is the short name, while GetNameByValue gives the name qualified with the
	// enum. Lookups by name accept either form.
	EXPECT_EQ(Enum->GetNameStringByValue(5), TEXT("Running"));
	EXPECT_EQ(Enum->GetNameByValue(1), FName(TEXT("EReflectionTestMode::Walking")));
	EXPECT_EQ(Enum->GetValueByName(FName(TEXT("Walking"))), 1);
	EXPECT_EQ(Enum->GetValueByName(FName(TEXT("EReflectionTestMode::Running"))), 5);
	EXPECT_EQ(Enum->GetValueByName(FName(TEXT("Flying"))), INDEX_NONE);
	// The first text comes from the DisplayName metadata; Walking has none and falls back to its
	// own name.
	EXPECT_EQ(Enum->GetDisplayNameTextByValue(0).ToString(), TEXT("Standing Still"));
	EXPECT_EQ(Enum->GetDisplayNameTextByValue(1).ToString(), TEXT("Walking"));
	// Three entries and the engine's hidden _MAX one above the largest value.
	EXPECT_EQ(Enum->NumEnums(), 4);
	// Index and value are different things here: Running has index 2 but value 5, so the hidden
	// entry has index 3 and value 5 + 1 = 6.
	EXPECT_EQ(Enum->GetNameStringByIndex(3), TEXT("EReflectionTestMode_MAX"));
	EXPECT_EQ(Enum->GetValueByIndex(3), 6);
	EXPECT_EQ(UEnum::GetValueAsString(EReflectionTestMode::Running), TEXT("EReflectionTestMode::Running"));
}

TEST_F(ReflectionTest, ImplementableEventsRecordTheCallAndRunTheInstalledHandler)
{
	UReflectionTestChild* Object = NewObject<UReflectionTestChild>();
	// Without a handler the call is recorded and the return value is default.
	EXPECT_FLOAT_EQ(Object->ComputeScore(3.f), 0.f);
	EXPECT_EQ(FBlueprintEvents::GetCallCount(Object, FName(TEXT("ComputeScore"))), 1);

	// A handler installed on the base class serves the subclass object too.
	UObject* SeenObject = nullptr;
	int32 SeenTimes = 0;
	// The handler writes to locals captured by reference, so it must not run once this test body
	// has ended.
	FBlueprintEvents::SetHandler(UReflectionTestBase::StaticClass(), FName(TEXT("OnPinged")),
								 [&](FBlueprintEventCall& Call)
								 {
									 SeenObject = Call.Object;
									 SeenTimes = Call.GetArg<int32>(0);
								 });
	FBlueprintEvents::SetHandler(UReflectionTestChild::StaticClass(), FName(TEXT("ComputeScore")),
								 [](FBlueprintEventCall& Call) { Call.SetReturnValue(Call.GetArg<float>(0) * 2.f); });
	// The handler receives the instance the event was raised on, not the class it was installed
	// for, and reads its arguments by position.
	Object->OnPinged(4);
	EXPECT_EQ(SeenObject, Object);
	EXPECT_EQ(SeenTimes, 4);
	EXPECT_FLOAT_EQ(Object->ComputeScore(3.f), 6.f);

	const TArray<FName> Calls = FBlueprintEvents::GetCalls(Object);
	// The record belongs to the object and includes calls made without a handler: ComputeScore,
	// OnPinged, then ComputeScore again.
	ASSERT_EQ(Calls.Num(), 3);
	EXPECT_EQ(Calls[0], FName(TEXT("ComputeScore")));
	EXPECT_EQ(Calls[1], FName(TEXT("OnPinged")));
	EXPECT_EQ(FBlueprintEvents::GetCallCount(Object, FName(TEXT("ComputeScore"))), 2);

	// A base-class object does not see the child's handler.
	UReflectionTestBase* Base = NewObject<UReflectionTestBase>();
	EXPECT_FLOAT_EQ(Base->ComputeScore(3.f), 0.f);

	UFunction* Function = Object->FindFunction(FName(TEXT("OnPinged")));
	ASSERT_NE(Function, nullptr);
	EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Event | FUNC_BlueprintEvent));
	// An implementable event has no C++ body, so it lacks the native flag that the Describe event
	// carries.
	EXPECT_FALSE(Function->HasAnyFunctionFlags(FUNC_Native));
}

TEST_F(ReflectionTest, NativeEventsRunTheirImplementation)
{
	UReflectionTestChild* Object = NewObject<UReflectionTestChild>(GetTransientPackage(), TEXT("Describer"));
	// The call goes to the virtual Describe_Implementation, so the child's override runs: ">" +
	// "Child:" + "Describer". Native events are recorded just like implementable ones.
	EXPECT_EQ(Object->Describe(TEXT(">")), TEXT(">Child:Describer"));
	EXPECT_EQ(FBlueprintEvents::GetCallCount(Object, FName(TEXT("Describe"))), 1);
	UReflectionTestBase* Base = NewObject<UReflectionTestBase>();
	EXPECT_EQ(Base->Describe(TEXT("-")), TEXT("-Base"));
	UFunction* Function = Base->FindFunction(FName(TEXT("Describe")));
	ASSERT_NE(Function, nullptr);
	EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Native | FUNC_Event | FUNC_BlueprintEvent));
}

TEST_F(ReflectionTest, FunctionsAreCalledByNameWithAParameterBlock)
{
	UReflectionTestChild* Object = NewObject<UReflectionTestChild>();
	UFunction* Function = Object->FindFunction(FName(TEXT("AddTwo")));
	ASSERT_NE(Function, nullptr);
	EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_BlueprintCallable | FUNC_Const | FUNC_Native));
	EXPECT_EQ(Function->GetOwnerClass(), UReflectionTestBase::StaticClass());
	EXPECT_EQ(Function->GetMetaData(TEXT("Category")), TEXT("Test"));
	// The count includes the return value: Value and the int32 result make two.
	ASSERT_EQ(Function->NumParms(), 2);
	EXPECT_EQ(Function->GetParams()[0].Name, FName(TEXT("Value")));
	EXPECT_EQ(Function->GetReturnCPPType(), TEXT("int32"));
	// ProcessEvent takes untyped memory, so the struct has to mirror the signature: parameters in
	// declared order, then the return value. The result is written back in place, here 5 + 2 = 7.
	struct
	{
		int32 Value = 5;
		int32 ReturnValue = 0;
	} Parms;
	Object->ProcessEvent(Function, &Parms);
	EXPECT_EQ(Parms.ReturnValue, 7);

	// Raising an implementable event by name reaches its handler.
	int32 Seen = 0;
	FBlueprintEvents::SetHandler(UReflectionTestBase::StaticClass(), FName(TEXT("OnPinged")),
								 [&](FBlueprintEventCall& Call) { Seen = Call.GetArg<int32>(0); });
	// OnPinged returns nothing, so its block ends after the one parameter.
	struct
	{
		int32 Times = 9;
	} PingParms;
	Object->ProcessEvent(Object->FindFunction(FName(TEXT("OnPinged"))), &PingParms);
	EXPECT_EQ(Seen, 9);
}
