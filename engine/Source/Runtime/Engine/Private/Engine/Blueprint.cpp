#include "Engine/Blueprint.h"

#include "UObject/Class.h"

#include <nlohmann/json.hpp>

namespace
{
	/// The text the file gave for a class property, or empty when it gave none (or not as a string).
	FString ClassTextInFile(const nlohmann::json& AssetJson, const char* PropertyName)
	{
		const auto Properties = AssetJson.find("properties");
		if (Properties == AssetJson.end() || !Properties->is_object())
		{
			return FString();
		}
		const auto Value = Properties->find(PropertyName);
		return Value != Properties->end() && Value->is_string() ? FString(Value->get<std::string>()) : FString();
	}
} // namespace

bool UBlueprint::ImportAssetFields(const nlohmann::json& AssetJson, FString& OutError)
{
	UClass* Generated = GeneratedClass.Get();
	if (!Generated)
	{
		const FString Named = ClassTextInFile(AssetJson, "GeneratedClass");
		OutError = Named.IsEmpty() ? FString::Printf(TEXT("%s has no GeneratedClass"), *GetClass()->GetName())
								   : FString::Printf(TEXT("%s's GeneratedClass '%s' is not a known class"),
													 *GetClass()->GetName(), *Named);
		return false;
	}
	UClass* Base = GetGeneratedClassBase();
	if (Base && !Generated->IsChildOf(Base))
	{
		OutError = FString::Printf(TEXT("%s's GeneratedClass %s does not derive from %s"), *GetClass()->GetName(),
								   *Generated->GetName(), *Base->GetName());
		return false;
	}
	if (!ParentClass.Get())
	{
		if (!ClassTextInFile(AssetJson, "ParentClass").IsEmpty())
		{
			OutError = FString::Printf(TEXT("%s's ParentClass '%s' is not a known class"), *GetClass()->GetName(),
									   *ClassTextInFile(AssetJson, "ParentClass"));
			return false;
		}
		ParentClass = Generated->GetSuperClass();
	}
	else if (!Generated->IsChildOf(ParentClass.Get()))
	{
		OutError = FString::Printf(TEXT("%s's GeneratedClass %s does not derive from its ParentClass %s"),
								   *GetClass()->GetName(), *Generated->GetName(), *ParentClass->GetName());
		return false;
	}
	return true;
}

UClass* UBlueprint::GetGeneratedClassBase() const
{
	return UObject::StaticClass();
}
