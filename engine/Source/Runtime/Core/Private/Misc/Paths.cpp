#include "Misc/Paths.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace
{
	struct FPathOverrides
	{
		std::mutex Mutex;
		FString ProjectDir;
		FString ContentDir;
		FString SavedDir;
		FString UserDir;
		FString EngineDir;
	};

	FPathOverrides& GetOverrides()
	{
		static FPathOverrides Overrides;
		return Overrides;
	}

	FString AsDirectory(FString Dir)
	{
		FPaths::NormalizeFilename(Dir);
		if (!Dir.IsEmpty() && !Dir.EndsWith(TEXT("/")))
		{
			Dir += TEXT("/");
		}
		return Dir;
	}

	FString CurrentDirectory()
	{
		std::error_code Error;
		const std::filesystem::path Current = std::filesystem::current_path(Error);
		return Error ? FString(TEXT("./")) : AsDirectory(FString(Current.generic_string()));
	}

	FString GetOverride(FString FPathOverrides::*Member)
	{
		FPathOverrides& Overrides = GetOverrides();
		std::lock_guard<std::mutex> Lock(Overrides.Mutex);
		return Overrides.*Member;
	}

	void SetOverride(FString FPathOverrides::*Member, const FString& Dir)
	{
		FPathOverrides& Overrides = GetOverrides();
		std::lock_guard<std::mutex> Lock(Overrides.Mutex);
		Overrides.*Member = Dir.IsEmpty() ? FString() : AsDirectory(Dir);
	}

	int32 LastSeparator(const FString& Path)
	{
		int32 Slash = INDEX_NONE;
		int32 Backslash = INDEX_NONE;
		Path.FindLastChar('/', Slash);
		Path.FindLastChar('\\', Backslash);
		return Slash > Backslash ? Slash : Backslash;
	}

	// Index of the '.' that starts the extension of the file name, or INDEX_NONE.
	int32 ExtensionDot(const FString& Path)
	{
		int32 Dot = INDEX_NONE;
		if (!Path.FindLastChar('.', Dot))
		{
			return INDEX_NONE;
		}
		return Dot > LastSeparator(Path) ? Dot : INDEX_NONE;
	}
} // namespace

FString FPaths::ProjectDir()
{
	FPathOverrides& Overrides = GetOverrides();
	std::lock_guard<std::mutex> Lock(Overrides.Mutex);
	if (Overrides.ProjectDir.IsEmpty())
	{
		// Fixed at first use so a later change of the working directory does not move the project.
		Overrides.ProjectDir = CurrentDirectory();
	}
	return Overrides.ProjectDir;
}

FString FPaths::ProjectContentDir()
{
	const FString Dir = GetOverride(&FPathOverrides::ContentDir);
	return Dir.IsEmpty() ? ProjectDir() + TEXT("Content/") : Dir;
}

FString FPaths::ProjectConfigDir()
{
	return ProjectDir() + TEXT("Config/");
}

FString FPaths::ProjectSavedDir()
{
	const FString Dir = GetOverride(&FPathOverrides::SavedDir);
	return Dir.IsEmpty() ? ProjectDir() + TEXT("Saved/") : Dir;
}

FString FPaths::ProjectUserDir()
{
	const FString Dir = GetOverride(&FPathOverrides::UserDir);
	return Dir.IsEmpty() ? ProjectDir() : Dir;
}

FString FPaths::GeneratedConfigDir()
{
	return ProjectSavedDir() + TEXT("Config/");
}

FString FPaths::ProjectLogDir()
{
	return ProjectSavedDir() + TEXT("Logs/");
}

FString FPaths::EngineDir()
{
	const FString Dir = GetOverride(&FPathOverrides::EngineDir);
	return Dir.IsEmpty() ? ProjectDir() + TEXT("Engine/") : Dir;
}

FString FPaths::EngineContentDir()
{
	return EngineDir() + TEXT("Content/");
}

void FPaths::SetProjectDir(const FString& Dir)
{
	SetOverride(&FPathOverrides::ProjectDir, Dir);
}

void FPaths::SetProjectContentDir(const FString& Dir)
{
	SetOverride(&FPathOverrides::ContentDir, Dir);
}

void FPaths::SetProjectSavedDir(const FString& Dir)
{
	SetOverride(&FPathOverrides::SavedDir, Dir);
}

void FPaths::SetProjectUserDir(const FString& Dir)
{
	SetOverride(&FPathOverrides::UserDir, Dir);
}

void FPaths::SetEngineDir(const FString& Dir)
{
	SetOverride(&FPathOverrides::EngineDir, Dir);
}

void FPaths::ResetToDefaults()
{
	FPathOverrides& Overrides = GetOverrides();
	std::lock_guard<std::mutex> Lock(Overrides.Mutex);
	Overrides.ProjectDir.Empty();
	Overrides.ContentDir.Empty();
	Overrides.SavedDir.Empty();
	Overrides.UserDir.Empty();
	Overrides.EngineDir.Empty();
}

void FPaths::AppendPart(FString& Result, const FString& Part)
{
	if (Part.IsEmpty())
	{
		return;
	}
	if (Result.IsEmpty())
	{
		Result = Part;
		return;
	}
	Result /= Part;
}

bool FPaths::FileExists(const FString& Path)
{
	std::error_code Error;
	return !Path.IsEmpty() && std::filesystem::is_regular_file(std::filesystem::path(*Path), Error);
}

bool FPaths::DirectoryExists(const FString& Path)
{
	std::error_code Error;
	return !Path.IsEmpty() && std::filesystem::is_directory(std::filesystem::path(*Path), Error);
}

FString FPaths::GetCleanFilename(const FString& Path)
{
	return Path.RightChop(LastSeparator(Path) + 1);
}

FString FPaths::GetBaseFilename(const FString& Path, bool bRemovePath)
{
	const FString WithPath = [&Path]()
	{
		const int32 Dot = ExtensionDot(Path);
		return Dot == INDEX_NONE ? Path : Path.Left(Dot);
	}();
	return bRemovePath ? GetCleanFilename(WithPath) : WithPath;
}

FString FPaths::GetPath(const FString& Path)
{
	const int32 Separator = LastSeparator(Path);
	return Separator == INDEX_NONE ? FString() : Path.Left(Separator);
}

FString FPaths::GetExtension(const FString& Path, bool bIncludeDot)
{
	const int32 Dot = ExtensionDot(Path);
	if (Dot == INDEX_NONE)
	{
		return FString();
	}
	return Path.RightChop(bIncludeDot ? Dot : Dot + 1);
}

FString FPaths::ChangeExtension(const FString& Path, const FString& NewExtension)
{
	const int32 Dot = ExtensionDot(Path);
	const FString Stem = Dot == INDEX_NONE ? Path : Path.Left(Dot);
	if (NewExtension.IsEmpty())
	{
		return Stem;
	}
	return NewExtension.StartsWith(TEXT(".")) ? Stem + NewExtension : Stem + TEXT(".") + NewExtension;
}

FString FPaths::SetExtension(const FString& Path, const FString& NewExtension)
{
	return ChangeExtension(Path, NewExtension);
}

void FPaths::NormalizeFilename(FString& Path)
{
	Path.ReplaceInline(TEXT("\\"), TEXT("/"), ESearchCase::CaseSensitive);
}

void FPaths::NormalizeDirectoryName(FString& Path)
{
	NormalizeFilename(Path);
	while (Path.Len() > 1 && Path.EndsWith(TEXT("/")))
	{
		Path = Path.LeftChop(1);
	}
}

bool FPaths::CollapseRelativeDirectories(FString& Path)
{
	NormalizeFilename(Path);
	const bool bAbsolute = Path.StartsWith(TEXT("/"));
	const bool bTrailingSlash = Path.EndsWith(TEXT("/"));
	TArray<FString> Parts;
	Path.ParseIntoArray(Parts, TEXT("/"), true);
	TArray<FString> Kept;
	for (const FString& Part : Parts)
	{
		if (Part.Equals(TEXT(".")))
		{
			continue;
		}
		if (Part.Equals(TEXT("..")))
		{
			if (Kept.IsEmpty() || Kept.Last().Equals(TEXT("..")))
			{
				return false;
			}
			Kept.Pop();
			continue;
		}
		Kept.Add(Part);
	}
	FString Result = bAbsolute ? FString(TEXT("/")) : FString();
	Result += FString::Join(Kept, TEXT("/"));
	if (bTrailingSlash && !Kept.IsEmpty())
	{
		Result += TEXT("/");
	}
	Path = Result;
	return true;
}

bool FPaths::IsRelative(const FString& Path)
{
	if (Path.StartsWith(TEXT("/")) || Path.StartsWith(TEXT("\\")))
	{
		return false;
	}
	// A drive letter ("C:/") also starts at a root.
	return !(Path.Len() >= 2 && FChar::IsAlpha(Path[0]) && Path[1] == ':');
}

FString FPaths::ConvertRelativePathToFull(const FString& Path)
{
	std::error_code Error;
	std::filesystem::path Full = std::filesystem::absolute(std::filesystem::path(*Path), Error);
	if (Error)
	{
		return Path;
	}
	FString Result(Full.lexically_normal().generic_string());
	return Result;
}
