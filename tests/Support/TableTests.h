#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

/// A GoogleTest name from a table row's label: letters and digits kept, every other run of characters one '_'
/// ("stick past 0.3" -> "stick_past_0_3"). Rows of one table need distinct labels.
inline std::string TestNameOf(const std::string& Label)
{
	std::string Name;
	for (const char Character : Label)
	{
		if (std::isalnum(static_cast<unsigned char>(Character)))
		{
			Name += Character;
		}
		else if (!Name.empty() && Name.back() != '_')
		{
			Name += '_';
		}
	}
	while (!Name.empty() && Name.back() == '_')
	{
		Name.pop_back();
	}
	return Name.empty() ? std::string("row") : Name;
}

/// Names the tests of INSTANTIATE_TEST_SUITE_P after each row's Name field (see TestNameOf).
struct FRowName
{
	template <class RowType>
	std::string operator()(const testing::TestParamInfo<RowType>& Info) const
	{
		return TestNameOf(Info.param.Name);
	}
};
