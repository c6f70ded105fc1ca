#include "DurableFileWrite.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace UE::Core::Private
{
	bool WriteFileDurably(const std::string& Filename, const std::string& Data, std::string& OutProblem)
	{
		namespace fs = std::filesystem;
		std::error_code Error;
		const fs::path Target(Filename);
		if (Target.has_parent_path())
		{
			fs::create_directories(Target.parent_path(), Error);
			if (Error)
			{
				OutProblem = "cannot create its folder (" + Error.message() + ")";
				return false;
			}
		}
		static std::atomic<unsigned> SaveCounter{0};
		const std::string Temporary =
			Filename + ".tmp." + std::to_string(static_cast<long>(::getpid())) + "." + std::to_string(++SaveCounter);
		const int File = ::open(Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
		if (File < 0)
		{
			OutProblem = "cannot create " + Temporary + " (" + std::strerror(errno) + ")";
			return false;
		}
		bool bWritten = true;
		for (size_t Done = 0; Done < Data.size();)
		{
			const ssize_t Count = ::write(File, Data.data() + Done, Data.size() - Done);
			if (Count < 0 && errno == EINTR)
			{
				continue;
			}
			if (Count <= 0)
			{
				bWritten = false;
				break;
			}
			Done += static_cast<size_t>(Count);
		}
		bWritten = bWritten && ::fsync(File) == 0;
		bWritten = (::close(File) == 0) && bWritten;
		if (!bWritten)
		{
			OutProblem = "writing " + Temporary + " failed (" + std::strerror(errno) + ")";
			fs::remove(Temporary, Error);
			return false;
		}
		fs::rename(Temporary, Target, Error);
		if (Error)
		{
			OutProblem = "rename failed (" + Error.message() + ")";
			fs::remove(Temporary, Error);
			return false;
		}
		// The rename itself lasts once the folder's entry is on disk.
		const std::string Folder = Target.has_parent_path() ? Target.parent_path().string() : std::string(".");
		const int Directory = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
		if (Directory >= 0)
		{
			::fsync(Directory);
			::close(Directory);
		}
		return true;
	}
} // namespace UE::Core::Private
