#pragma once

#include <string>

namespace UE::Core::Private
{
	/**
	 * Replaces Filename's contents with Data as one step a crash or a second writer cannot tear: the folder is made,
	 * the bytes go to a temporary name of this process and write alone (created exclusively), reach the disk (fsync),
	 * and a rename makes them the file, whose folder entry is then synced too. On failure the file is as it was, no
	 * temporary is left and OutProblem says what went wrong, for the caller to report in its own words.
	 */
	bool WriteFileDurably(const std::string& Filename, const std::string& Data, std::string& OutProblem);
} // namespace UE::Core::Private
