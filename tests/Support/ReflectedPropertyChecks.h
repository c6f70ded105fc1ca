#pragma once

#include "CoreMinimal.h"
#include "Misc/Optional.h"
#include "UObject/ObjectMacros.h"

class UStruct;

/// One row of a reflected-property table: a property by name, the flags it must carry and must not, and its default.
struct FPropertyRow
{
	/// The property's name.
	FString Name;
	/// Flags the property must all have.
	EPropertyFlags Required = CPF_None;
	/// Flags the property must have none of.
	EPropertyFlags Absent = CPF_None;
	/// The default as ExportText_InContainer writes it from the defaults; unset: not checked.
	TOptional<FString> Default;
};

/// Expects Type's own properties (its parents' left out), in declaration order, to be exactly the rows: the same count
/// and names, each with its flags and (where the row gives one) its default. Defaults is the container the defaults are
/// read from; null: the class default object when Type is a class. Levels and scripts set properties by these names.
void ExpectOwnProperties(const UStruct* Type, const TArray<FPropertyRow>& Rows, const void* Defaults = nullptr);

/// Expects each row's property (found by name on Type or a parent) to exist with its flags and default; the order
/// and the properties the rows do not name are not checked.
void ExpectProperties(const UStruct* Type, const TArray<FPropertyRow>& Rows, const void* Defaults = nullptr);
