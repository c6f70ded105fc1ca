/*
 * Checks a reflected type's properties against a table of rows. Both entry points first settle
 * which memory the defaults are read from, then put each property through one shared row check,
 * under a trace that names the row. One pairs rows with properties by index, the other looks them
 * up by name.
 */
#include "ReflectedPropertyChecks.h"

#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	// Null for a plain struct without given defaults, which matters only to rows that set Default.
	const void* DefaultsOf(const UStruct* Type, const void* Defaults)
	{
		if (Defaults != nullptr)
		{
			return Defaults;
		}
		const UClass* Class = dynamic_cast<const UClass*>(Type);
		return Class ? Class->GetDefaultObject() : nullptr;
	}

	void ExpectRow(const FProperty& Property, const FPropertyRow& Row, const void* Defaults)
	{
		EXPECT_TRUE(Property.HasAllPropertyFlags(Row.Required))
			<< "missing flags " << std::hex << uint64(Row.Required & ~Property.GetPropertyFlags());
		EXPECT_FALSE(Property.HasAnyPropertyFlags(Row.Absent))
			<< "unwanted flags " << std::hex << uint64(Row.Absent & Property.GetPropertyFlags());
		if (Row.Default.IsSet())
		{
			ASSERT_NE(Defaults, nullptr) << "no defaults to read";
			EXPECT_EQ(Property.ExportText_InContainer(Defaults), Row.Default.GetValue());
		}
	}
} // namespace

void ExpectOwnProperties(const UStruct* Type, const TArray<FPropertyRow>& Rows, const void* Defaults)
{
	ASSERT_NE(Type, nullptr);
	const TArray<FProperty*>& Properties = Type->GetOwnProperties();
	// Has to stop here on a mismatch, as the loop indexes Properties by row.
	ASSERT_EQ(Properties.Num(), Rows.Num()) << *Type->GetName();
	const void* Container = DefaultsOf(Type, Defaults);
	for (int32 Index = 0; Index < Rows.Num(); ++Index)
	{
		SCOPED_TRACE(*Rows[Index].Name);
		EXPECT_EQ(Properties[Index]->GetName(), Rows[Index].Name);
		ExpectRow(*Properties[Index], Rows[Index], Container);
	}
}

void ExpectProperties(const UStruct* Type, const TArray<FPropertyRow>& Rows, const void* Defaults)
{
	ASSERT_NE(Type, nullptr);
	const void* Container = DefaultsOf(Type, Defaults);
	for (const FPropertyRow& Row : Rows)
	{
		SCOPED_TRACE(*Row.Name);
		const FProperty* Property = Type->FindPropertyByName(FName(*Row.Name));
		// Ends the whole table: later rows go unchecked.
		ASSERT_NE(Property, nullptr);
		ExpectRow(*Property, Row, Container);
	}
}
