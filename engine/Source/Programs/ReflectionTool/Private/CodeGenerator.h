#pragma once

#include "ReflectionModel.h"

#include <string>
#include <vector>

// Turns what the parser read into C++: one X.generated.h per header (the macros GENERATED_BODY() expands through)
// and one <Module>.gen.cpp with every registration and the bodies of the Blueprint event functions.

class FCodeGenerator
{
public:
	FCodeGenerator(std::string InModule, std::string InPackage);

	/// The text of Header's X.generated.h.
	std::string GenerateHeader(const FHeaderInfo& Header) const;

	/// The text of the module's registration source over all its headers.
	std::string GenerateSource(const std::vector<FHeaderInfo>& Headers) const;

private:
	std::string FileId(const FHeaderInfo& Header) const;
	void WriteClassRegistration(std::string& Out, const FHeaderInfo& Header, const FClassDecl& Class,
								const std::vector<std::string>& ModuleDelegates) const;
	void WriteEventBodies(std::string& Out, const FClassDecl& Class, const FClassDecl* OwnerInterface) const;
	void WriteEnumRegistration(std::string& Out, const FEnumDecl& Enum) const;

	std::string Module;
	std::string Package;
};

/// The reflected name of a C++ class or struct: the type prefix (U, A, F, I, S) removed.
std::string StripTypePrefix(const std::string& CppName);
