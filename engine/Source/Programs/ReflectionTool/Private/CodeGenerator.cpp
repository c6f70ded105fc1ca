#include "CodeGenerator.h"

#include <cctype>
#include <set>
#include <utility>

namespace
{
	bool EqualsNoCase(const std::string& A, const char* B)
	{
		size_t I = 0;
		for (; I < A.size() && B[I]; ++I)
		{
			if (std::tolower(static_cast<unsigned char>(A[I])) != std::tolower(static_cast<unsigned char>(B[I])))
			{
				return false;
			}
		}
		return I == A.size() && B[I] == 0;
	}

	// A string literal for generated code. Values from the header keep their escapes, so only bare quotes and
	// backslashes that did not come from an escape need care; values here come from string tokens unchanged.
	std::string Lit(const std::string& S)
	{
		std::string Out = "TEXT(\"";
		for (size_t I = 0; I < S.size(); ++I)
		{
			const char C = S[I];
			if (C == '\\' && I + 1 < S.size())
			{
				Out += C;
				Out += S[++I];
				continue;
			}
			if (C == '"' || C == '\\')
			{
				Out += '\\';
			}
			if (C == '\n')
			{
				Out += "\\n";
				continue;
			}
			Out += C;
		}
		return Out + "\")";
	}

	std::string MetaList(const std::vector<std::pair<std::string, std::string>>& Meta)
	{
		if (Meta.empty())
		{
			return "{}";
		}
		std::string Out = "{";
		for (size_t I = 0; I < Meta.size(); ++I)
		{
			Out += (I ? ", " : "") + std::string("{") + Lit(Meta[I].first) + ", " + Lit(Meta[I].second) + "}";
		}
		return Out + "}";
	}

	void OpenCondition(std::string& Out, const std::string& Condition)
	{
		if (!Condition.empty())
		{
			Out += "#if " + Condition + "\n";
		}
	}

	void CloseCondition(std::string& Out, const std::string& Condition)
	{
		if (!Condition.empty())
		{
			Out += "#endif\n";
		}
	}

	std::string Identifierize(const std::string& S)
	{
		std::string Out;
		for (char C : S)
		{
			Out += std::isalnum(static_cast<unsigned char>(C)) ? C : '_';
		}
		return Out;
	}

	// The last identifier of TypeText that Accept(Word, bAfterColon) takes, or "" when it takes none; bAfterColon
	// says the word stands right after a ':' (the inner name of a qualified one).
	template <class FAccept>
	std::string LastWordWhere(const std::string& TypeText, const FAccept& Accept)
	{
		std::string Found;
		size_t I = 0;
		while (I < TypeText.size())
		{
			if (std::isalpha(static_cast<unsigned char>(TypeText[I])) || TypeText[I] == '_')
			{
				const size_t Start = I;
				while (I < TypeText.size() &&
					   (std::isalnum(static_cast<unsigned char>(TypeText[I])) || TypeText[I] == '_'))
				{
					++I;
				}
				std::string Word = TypeText.substr(Start, I - Start);
				if (Accept(Word, Start > 0 && TypeText[Start - 1] == ':'))
				{
					Found = std::move(Word);
				}
				continue;
			}
			++I;
		}
		return Found;
	}

	// Whether Word is Prefix followed by a capitalised name ("UMaterial" for 'U', not "Uint" nor "U").
	bool HasTypePrefix(const std::string& Word, char Prefix)
	{
		return Word.size() > 1 && Word[0] == Prefix && std::isupper(static_cast<unsigned char>(Word[1]));
	}

	// The reflected class a property of this type points at: the last U- or A-prefixed word in the type text
	// ("TArray<TObjectPtr<UMaterialInterface>>" -> "MaterialInterface"). Resolved by name at run time, so the
	// registration never needs the class to be complete.
	std::string ObjectClassHint(const std::string& TypeText)
	{
		const std::string Word =
			LastWordWhere(TypeText, [](const std::string& W, bool bAfterColon)
						  { return !bAfterColon && (HasTypePrefix(W, 'U') || HasTypePrefix(W, 'A')); });
		return Word.empty() ? Word : Word.substr(1);
	}

	// The enum a property of this type uses: the last E-prefixed word ("TEnumAsByte<EComponentMobility::Type>").
	std::string EnumHint(const std::string& TypeText)
	{
		return LastWordWhere(TypeText, [](const std::string& W, bool) { return HasTypePrefix(W, 'E'); });
	}

	struct FFlagsAndMeta
	{
		std::string Flags;
		std::vector<std::pair<std::string, std::string>> Meta;
	};

	void AddFlag(std::string& Flags, const char* Flag)
	{
		if (Flags.find(std::string(Flag) + " ") != std::string::npos ||
			(Flags.size() >= std::string(Flag).size() &&
			 Flags.compare(Flags.size() - std::string(Flag).size(), std::string::npos, Flag) == 0))
		{
			return;
		}
		Flags += Flags.empty() ? Flag : std::string(" | ") + Flag;
	}

	FFlagsAndMeta PropertyFlags(const FPropertyDecl& Prop)
	{
		FFlagsAndMeta R;
		struct FMap
		{
			const char* Spec;
			std::vector<const char*> Flags;
		};
		static const std::vector<FMap> Map = {
			{"EditAnywhere", {"CPF_Edit"}},
			{"EditDefaultsOnly", {"CPF_Edit", "CPF_DisableEditOnInstance"}},
			{"EditInstanceOnly", {"CPF_Edit", "CPF_DisableEditOnTemplate"}},
			{"VisibleAnywhere", {"CPF_Edit", "CPF_EditConst"}},
			{"VisibleDefaultsOnly", {"CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnInstance"}},
			{"VisibleInstanceOnly", {"CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnTemplate"}},
			{"BlueprintReadWrite", {"CPF_BlueprintVisible"}},
			{"BlueprintReadOnly", {"CPF_BlueprintVisible", "CPF_BlueprintReadOnly"}},
			{"BlueprintAssignable", {"CPF_BlueprintAssignable"}},
			{"BlueprintCallable", {"CPF_BlueprintCallable"}},
			{"BlueprintAuthorityOnly", {"CPF_BlueprintAuthorityOnly"}},
			{"Transient", {"CPF_Transient"}},
			{"DuplicateTransient", {"CPF_DuplicateTransient"}},
			{"NonPIEDuplicateTransient", {"CPF_NonPIEDuplicateTransient"}},
			{"Config", {"CPF_Config"}},
			{"GlobalConfig", {"CPF_Config", "CPF_GlobalConfig"}},
			{"Instanced", {"CPF_InstancedReference", "CPF_ExportObject"}},
			{"Export", {"CPF_ExportObject"}},
			{"Interp", {"CPF_Edit", "CPF_BlueprintVisible", "CPF_Interp"}},
			{"AdvancedDisplay", {"CPF_AdvancedDisplay"}},
			{"SimpleDisplay", {"CPF_SimpleDisplay"}},
			{"SaveGame", {"CPF_SaveGame"}},
			{"NoClear", {"CPF_NoClear"}},
			{"EditFixedSize", {"CPF_EditFixedSize"}},
			{"NonTransactional", {"CPF_NonTransactional"}},
			{"Replicated", {"CPF_Net"}},
			{"ReplicatedUsing", {"CPF_Net", "CPF_RepNotify"}},
			{"NotReplicated", {"CPF_RepSkip"}},
			{"TextExportTransient", {"CPF_TextExportTransient"}},
			{"SkipSerialization", {"CPF_SkipSerialization"}},
			{"AssetRegistrySearchable", {"CPF_AssetRegistrySearchable"}},
		};
		for (const FSpecifier& S : Prop.Specs.Specifiers)
		{
			bool bKnown = false;
			for (const FMap& M : Map)
			{
				if (EqualsNoCase(S.Key, M.Spec))
				{
					for (const char* F : M.Flags)
					{
						AddFlag(R.Flags, F);
					}
					bKnown = true;
					if (!S.Value.empty())
					{
						R.Meta.emplace_back(M.Spec, S.Value);
					}
				}
			}
			if (!bKnown)
			{
				// Category and anything unknown are kept as metadata under their own name.
				R.Meta.emplace_back(EqualsNoCase(S.Key, "Category") ? "Category" : S.Key, S.Value);
			}
		}
		for (const auto& M : Prop.Specs.Meta)
		{
			R.Meta.push_back(M);
		}
		if (Prop.Access == "private")
		{
			AddFlag(R.Flags, "CPF_NativeAccessSpecifierPrivate");
		}
		else if (Prop.Access == "protected")
		{
			AddFlag(R.Flags, "CPF_NativeAccessSpecifierProtected");
		}
		else
		{
			AddFlag(R.Flags, "CPF_NativeAccessSpecifierPublic");
		}
		return R;
	}

	bool IsEvent(const FFunctionDecl& F, bool& bOutNative)
	{
		bOutNative = F.Specs.Has("BlueprintNativeEvent");
		return bOutNative || F.Specs.Has("BlueprintImplementableEvent");
	}

	std::string FunctionFlags(const FFunctionDecl& F, std::vector<std::pair<std::string, std::string>>& OutMeta)
	{
		std::string Flags;
		bool bNative = false;
		const bool bEvent = IsEvent(F, bNative);
		if (!bEvent || bNative)
		{
			AddFlag(Flags, "FUNC_Native");
		}
		// As the engine's header tool: a native function that is neither an event nor virtual cannot be overridden.
		if (!bEvent && !F.bVirtual)
		{
			AddFlag(Flags, "FUNC_Final");
		}
		if (bEvent)
		{
			AddFlag(Flags, "FUNC_Event");
			AddFlag(Flags, "FUNC_BlueprintEvent");
		}
		for (const FSpecifier& S : F.Specs.Specifiers)
		{
			if (EqualsNoCase(S.Key, "BlueprintCallable"))
			{
				AddFlag(Flags, "FUNC_BlueprintCallable");
			}
			else if (EqualsNoCase(S.Key, "BlueprintPure"))
			{
				if (!EqualsNoCase(S.Value, "false"))
				{
					AddFlag(Flags, "FUNC_BlueprintCallable");
					AddFlag(Flags, "FUNC_BlueprintPure");
				}
			}
			else if (EqualsNoCase(S.Key, "BlueprintImplementableEvent") || EqualsNoCase(S.Key, "BlueprintNativeEvent"))
			{
			}
			else if (EqualsNoCase(S.Key, "Exec"))
			{
				AddFlag(Flags, "FUNC_Exec");
			}
			else if (EqualsNoCase(S.Key, "BlueprintAuthorityOnly"))
			{
				AddFlag(Flags, "FUNC_BlueprintAuthorityOnly");
			}
			else if (EqualsNoCase(S.Key, "BlueprintCosmetic"))
			{
				AddFlag(Flags, "FUNC_BlueprintCosmetic");
			}
			else if (EqualsNoCase(S.Key, "Server") || EqualsNoCase(S.Key, "Client") ||
					 EqualsNoCase(S.Key, "NetMulticast"))
			{
				AddFlag(Flags, "FUNC_Net");
				OutMeta.emplace_back(S.Key, S.Value);
			}
			else if (EqualsNoCase(S.Key, "Reliable"))
			{
				AddFlag(Flags, "FUNC_NetReliable");
			}
			else
			{
				OutMeta.emplace_back(EqualsNoCase(S.Key, "Category") ? "Category" : S.Key, S.Value);
			}
		}
		for (const auto& M : F.Specs.Meta)
		{
			OutMeta.push_back(M);
		}
		if (F.bStatic)
		{
			AddFlag(Flags, "FUNC_Static");
		}
		if (F.bConst)
		{
			AddFlag(Flags, "FUNC_Const");
		}
		AddFlag(Flags,
				F.Access == "private" ? "FUNC_Private" : (F.Access == "protected" ? "FUNC_Protected" : "FUNC_Public"));
		for (const FParamDecl& P : F.Params)
		{
			const bool bRef = !P.TypeText.empty() && P.TypeText.back() == '&';
			const bool bConst = P.TypeText.rfind("const", 0) == 0;
			if (bRef && !bConst)
			{
				AddFlag(Flags, "FUNC_HasOutParms");
			}
			if (!P.DefaultValue.empty())
			{
				AddFlag(Flags, "FUNC_HasDefaults");
				OutMeta.emplace_back("CPP_Default_" + P.Name, P.DefaultValue);
			}
		}
		return Flags.empty() ? "FUNC_None" : Flags;
	}

	std::string ParamFlags(const FParamDecl& P)
	{
		std::string Flags = "CPF_Parm";
		const bool bRef = !P.TypeText.empty() && P.TypeText.back() == '&';
		const bool bConst = P.TypeText.rfind("const", 0) == 0;
		if (bConst)
		{
			Flags += " | CPF_ConstParm";
		}
		if (bRef && !bConst)
		{
			Flags += " | CPF_OutParm";
		}
		if (bRef && (bConst || P.Specs.Has("ref")))
		{
			Flags += " | CPF_ReferenceParm";
		}
		return Flags;
	}

	std::string ParamList(const std::vector<FParamDecl>& Params, const std::string& ReturnType)
	{
		std::string Out = "{";
		bool bFirst = true;
		for (const FParamDecl& P : Params)
		{
			Out += (bFirst ? "" : ", ") + std::string("{") + Lit(P.Name) + ", " + Lit(P.TypeText) + ", " +
				   ParamFlags(P) + "}";
			bFirst = false;
		}
		if (!ReturnType.empty() && ReturnType != "void")
		{
			Out += (bFirst ? "" : ", ") + std::string("{TEXT(\"ReturnValue\"), ") + Lit(ReturnType) +
				   ", CPF_Parm | CPF_OutParm | CPF_ReturnParm}";
		}
		return Out + "}";
	}

	std::string ParamSignature(const std::vector<FParamDecl>& Params, bool bWithDefaults)
	{
		std::string Out;
		for (size_t I = 0; I < Params.size(); ++I)
		{
			Out += (I ? ", " : "") + Params[I].TypeText + " " + Params[I].Name;
			if (bWithDefaults && !Params[I].DefaultValue.empty())
			{
				Out += " = " + Params[I].DefaultValue;
			}
		}
		return Out;
	}

	bool IsDelegateType(const FPropertyDecl& Prop, const std::vector<std::string>& Delegates, bool& bOutMulticast)
	{
		for (const std::string& D : Delegates)
		{
			const bool bMulti = D[0] == 'M';
			if (Prop.TypeText == D.substr(1))
			{
				bOutMulticast = bMulti;
				return true;
			}
		}
		if (Prop.Specs.Has("BlueprintAssignable"))
		{
			bOutMulticast = true;
			return true;
		}
		return false;
	}
} // namespace

std::string StripTypePrefix(const std::string& CppName)
{
	if (CppName.size() > 1 && std::string("UAFIS").find(CppName[0]) != std::string::npos &&
		std::isupper(static_cast<unsigned char>(CppName[1])))
	{
		return CppName.substr(1);
	}
	return CppName;
}

FCodeGenerator::FCodeGenerator(std::string InModule, std::string InPackage)
	: Module(std::move(InModule)), Package(std::move(InPackage))
{
}

std::string FCodeGenerator::FileId(const FHeaderInfo& Header) const
{
	return "FID_" + Identifierize(Module) + "_" + Identifierize(Header.BaseName) + "_h";
}

std::string FCodeGenerator::GenerateHeader(const FHeaderInfo& Header) const
{
	const std::string Id = FileId(Header);
	std::string Out;
	Out += "// Written by ReflectionTool from " + Header.BaseName + ".h of module " + Module + ". Do not edit.\n";
	Out += "#ifdef " + Id + "_GENERATED_INCLUDED\n";
	Out += "#error \"" + Header.BaseName + ".generated.h included twice: add #pragma once to " + Header.BaseName +
		   ".h\"\n";
	Out += "#endif\n";
	Out += "#define " + Id + "_GENERATED_INCLUDED\n\n";
	Out += "#include \"UObject/ObjectMacros.h\"\n\n";
	Out += "#undef CURRENT_FILE_ID\n";
	Out += "#define CURRENT_FILE_ID " + Id + "\n\n";

	for (const FEnumDecl& Enum : Header.Enums)
	{
		if (Enum.bNestedInClass)
		{
			continue;
		}
		OpenCondition(Out, Enum.Condition);
		// The enum is forward-declared so that StaticEnum can be declared before the enum's own definition.
		const bool bCanForward = Enum.bScoped || !Enum.UnderlyingType.empty();
		if (bCanForward)
		{
			std::string Ns = Enum.Namespace;
			if (Enum.bNamespaced)
			{
				Ns += (Ns.empty() ? "" : "::") + Enum.CppName;
			}
			const std::string Short = Enum.bNamespaced
										  ? Enum.QualifiedType.substr(Enum.QualifiedType.rfind("::") + 2)
										  : Enum.QualifiedType.substr(Enum.QualifiedType.rfind(':') == std::string::npos
																		  ? 0
																		  : Enum.QualifiedType.rfind(':') + 1);
			std::string Decl = std::string("enum ") + (Enum.bScoped ? "class " : "") + Short +
							   (Enum.UnderlyingType.empty() ? "" : " : " + Enum.UnderlyingType) + ";";
			if (!Ns.empty())
			{
				Decl = "namespace " + Ns + " { " + Decl + " }";
			}
			Out += Decl + "\n";
			Out += "template<> UEnum* StaticEnum<" + Enum.QualifiedType + ">();\n";
		}
		CloseCondition(Out, Enum.Condition);
	}

	for (const FClassDecl& Class : Header.Classes)
	{
		if (Class.BodyLine == 0)
		{
			continue;
		}
		const std::string Prefix = Id + "_" + std::to_string(Class.BodyLine);
		const std::string Statics = "Z_Construct_" + Identifierize(Class.QualifiedName) + "_Statics";
		std::string Body;
		std::vector<std::string> ConditionalMacros;
		if (Class.Kind == EDeclKind::Struct)
		{
			Body += "\tfriend struct " + Statics + "; \\\n";
			Body += "public: \\\n";
			Body += "\tstatic UScriptStruct* StaticStruct(); \\\n";
			if (!Class.SuperName.empty())
			{
				Body += "\tusing Super = " + Class.SuperName + "; \\\n";
			}
			Body += "\tusing ThisClass = " + Class.CppName + "; \\\n";
			Out += "#define " + Prefix + "_GENERATED_BODY \\\n" + Body +
				   (Class.bDeclaredAsStruct ? "" : "private: \\\n") + "\n";
			Out += "#define " + Prefix + "_GENERATED_USTRUCT_BODY " + Prefix + "_GENERATED_BODY\n\n";
			continue;
		}
		if (Class.Kind == EDeclKind::NativeInterface)
		{
			Body += "public: \\\n";
			Body += "\tusing ThisClass = " + Class.CppName + "; \\\n";
			Body += "\tusing UClassType = " + Class.SuperName + "; \\\n";
			Body += "\tfriend struct " + Statics + "; \\\n";
		}
		else
		{
			Body += "public: \\\n";
			Body += "\tusing Super = " + Class.SuperName + "; \\\n";
			Body += "\tusing ThisClass = " + Class.CppName + "; \\\n";
			Body += "\tstatic UClass* StaticClass(); \\\n";
			Body += "\tfriend struct " + Statics + "; \\\n";
		}
		// Per function: the call thunk (declared in the class so that the header's own spelling of the parameter
		// types resolves in class scope) and, for native events the header does not declare, the _Implementation.
		for (const FFunctionDecl& F : Class.Functions)
		{
			std::string Decls;
			if (Class.Kind == EDeclKind::Class)
			{
				Decls += "static void Z_Invoke_" + F.Name + "(UObject* Context, void* Parms);";
			}
			bool bNative = false;
			if (IsEvent(F, bNative) && bNative)
			{
				const std::string ImplName = F.Name + "_Implementation";
				bool bDeclared = false;
				for (const std::string& D : Class.DeclaredImplementations)
				{
					bDeclared |= D == ImplName;
				}
				if (!bDeclared)
				{
					Decls += " virtual " + F.ReturnType + " " + ImplName + "(" + ParamSignature(F.Params, true) + ")" +
							 (F.bConst ? " const" : "") + ";";
				}
			}
			if (Decls.empty())
			{
				continue;
			}
			if (F.Condition.empty())
			{
				Body += "\t" + Decls + " \\\n";
			}
			else
			{
				const std::string Macro = Prefix + "_FUNCTION_" + F.Name;
				Out += "#if " + F.Condition + "\n#define " + Macro + " " + Decls + "\n#else\n#define " + Macro +
					   "\n#endif\n";
				Body += "\t" + Macro + " \\\n";
			}
		}
		std::string Legacy = Body;
		if (Class.Kind != EDeclKind::NativeInterface)
		{
			Legacy += "\t" + Class.CppName + "(const FObjectInitializer& ObjectInitializer); \\\n";
		}
		Out += "#define " + Prefix + "_GENERATED_BODY \\\n" + Body + "private: \\\n\n";
		Out += "#define " + Prefix + "_GENERATED_BODY_LEGACY \\\n" + Legacy + "public: \\\n\n";
	}
	return Out;
}

void FCodeGenerator::WriteEnumRegistration(std::string& Out, const FEnumDecl& Enum) const
{
	OpenCondition(Out, Enum.Condition);
	const std::string Form = Enum.bNamespaced ? "Namespaced" : (Enum.bScoped ? "EnumClass" : "Regular");
	const std::string Scope = Enum.bNamespaced ? Enum.CppName : Enum.QualifiedType;
	const std::string ValueScope =
		Enum.bNamespaced ? (Enum.Namespace.empty() ? "" : Enum.Namespace + "::") + Enum.CppName : Enum.QualifiedType;
	Out += "template<> UEnum* StaticEnum<" + Enum.QualifiedType + ">()\n{\n";
	Out += "\tstatic UEnum* Enum = UE::Reflection::ConstructEnum(Z_Package, " + Lit(Enum.CppName) + ", " +
		   Lit(Enum.QualifiedType) + ", UE::Reflection::EEnumForm::" + Form + ",\n\t\t{\n";
	for (const FEnumValueDecl& V : Enum.Values)
	{
		OpenCondition(Out, V.Condition);
		const std::string Name = Form == "Regular" ? V.Name : Enum.CppName + "::" + V.Name;
		Out += "\t\t\t{" + Lit(Name) + ", static_cast<int64>(" + ValueScope + "::" + V.Name + "), " + MetaList(V.Meta) +
			   "},\n";
		CloseCondition(Out, V.Condition);
	}
	std::vector<std::pair<std::string, std::string>> Meta = Enum.Specs.Meta;
	for (const FSpecifier& S : Enum.Specs.Specifiers)
	{
		Meta.emplace_back(S.Key, S.Value);
	}
	Out += "\t\t},\n\t\t" + MetaList(Meta) + ");\n";
	Out += "\treturn Enum;\n}\n";
	Out += "static UE::Reflection::FRegisterEnum Z_RegisterEnum_" + Identifierize(Enum.QualifiedType) +
		   "(&StaticEnum<" + Enum.QualifiedType + ">);\n";
	CloseCondition(Out, Enum.Condition);
	Out += "\n";
}

void FCodeGenerator::WriteClassRegistration(std::string& Out, const FHeaderInfo& Header, const FClassDecl& Class,
											const std::vector<std::string>& ModuleDelegates) const
{
	(void)Header;
	const std::string Q = Class.QualifiedName;
	const std::string Statics = "Z_Construct_" + Identifierize(Q) + "_Statics";
	const bool bStruct = Class.Kind == EDeclKind::Struct;
	OpenCondition(Out, Class.Condition);
	Out += "struct " + Statics + "\n{\n";
	Out += std::string("\tstatic void Register(") + (bStruct ? "UScriptStruct" : "UClass") + "* Owner)\n\t{\n";
	Out += "\t\tUE::Reflection::FFieldBuilder Builder(Owner);\n";
	for (const FPropertyDecl& P : Class.Properties)
	{
		OpenCondition(Out, P.Condition);
		const FFlagsAndMeta FM = PropertyFlags(P);
		const std::string Flags = FM.Flags.empty() ? "CPF_None" : FM.Flags;
		bool bMulticast = false;
		if (P.bBitfield)
		{
			Out += "\t\tBuilder.BitfieldBool(" + Lit(P.Name) + ", " + Flags + ",\n";
			Out +=
				"\t\t\t[](const void* C) -> bool { return static_cast<const " + Q + "*>(C)->" + P.Name + " != 0; },\n";
			Out += "\t\t\t[](void* C, bool V) { static_cast<" + Q + "*>(C)->" + P.Name + " = V ? 1 : 0; },\n";
			Out += "\t\t\t" + MetaList(FM.Meta) + ");\n";
		}
		else if (IsDelegateType(P, ModuleDelegates, bMulticast))
		{
			Out += "\t\tBuilder.DelegateProperty<decltype(" + Q + "::" + P.Name + ")>(" + Lit(P.Name) + ", " + Flags +
				   ", " + Lit(P.TypeText) + ", " + (bMulticast ? "true" : "false") + ",\n";
			Out += "\t\t\t[](void* C) -> void* { return &static_cast<" + Q + "*>(C)->" + P.Name + "; },\n";
			Out += "\t\t\t" + MetaList(FM.Meta) + ");\n";
		}
		else
		{
			Out += "\t\tBuilder.Property<decltype(" + Q + "::" + P.Name + ")>(" + Lit(P.Name) + ", " + Flags + ", " +
				   Lit(ObjectClassHint(P.TypeText)) + ", " + Lit(EnumHint(P.TypeText)) + ", " + Lit(P.TypeText) + ",\n";
			Out += "\t\t\t[](void* C) -> void* { return &static_cast<" + Q + "*>(C)->" + P.Name + "; },\n";
			Out += "\t\t\t" + MetaList(FM.Meta) + ");\n";
		}
		CloseCondition(Out, P.Condition);
	}
	for (const FFunctionDecl& F : Class.Functions)
	{
		OpenCondition(Out, F.Condition);
		std::vector<std::pair<std::string, std::string>> Meta;
		const std::string Flags = FunctionFlags(F, Meta);
		std::string Invoker = "nullptr";
		if (Class.Kind == EDeclKind::Class)
		{
			Invoker = "&" + Q + "::Z_Invoke_" + F.Name;
		}
		Out += "\t\tBuilder.Function(" + Lit(F.Name) + ", " + Flags + ", " + ParamList(F.Params, F.ReturnType) + ", " +
			   Invoker + ", " + MetaList(Meta) + ");\n";
		CloseCondition(Out, F.Condition);
	}
	Out += "\t}\n};\n\n";

	if (Class.Kind == EDeclKind::NativeInterface)
	{
		CloseCondition(Out, Class.Condition);
		return;
	}
	if (bStruct)
	{
		std::vector<std::pair<std::string, std::string>> Meta = Class.Specs.Meta;
		for (const FSpecifier& S : Class.Specs.Specifiers)
		{
			Meta.emplace_back(S.Key, S.Value);
		}
		const std::string Super =
			Class.SuperName.empty() ? "nullptr" : "&UE::Reflection::TStructGetter<" + Class.SuperName + ">::Get";
		Out += "UScriptStruct* " + Q + "::StaticStruct()\n{\n";
		Out += "\tstatic UScriptStruct* Struct = UE::Reflection::ConstructStruct<" + Q + ">(Z_Package, " +
			   Lit(StripTypePrefix(Class.CppName)) + ", " + Super + ", &" + Statics + "::Register, " + MetaList(Meta) +
			   ");\n";
		Out += "\treturn Struct;\n}\n";
		Out += "static UE::Reflection::FRegisterStruct Z_RegisterStruct_" + Identifierize(Q) + "(&" + Q +
			   "::StaticStruct);\n\n";
		CloseCondition(Out, Class.Condition);
		return;
	}

	std::string ClassFlags;
	std::string ConfigName;
	std::vector<std::pair<std::string, std::string>> Meta;
	if (Class.Kind == EDeclKind::Interface)
	{
		AddFlag(ClassFlags, "CLASS_Interface");
		AddFlag(ClassFlags, "CLASS_Abstract");
	}
	for (const FSpecifier& S : Class.Specs.Specifiers)
	{
		struct FMap
		{
			const char* Spec;
			const char* Flag;
		};
		static const FMap Map[] = {{"Abstract", "CLASS_Abstract"},
								   {"Transient", "CLASS_Transient"},
								   {"NotPlaceable", "CLASS_NotPlaceable"},
								   {"DefaultConfig", "CLASS_DefaultConfig"},
								   {"GlobalUserConfig", "CLASS_GlobalUserConfig"},
								   {"ProjectUserConfig", "CLASS_ProjectUserConfig"},
								   {"PerObjectConfig", "CLASS_PerObjectConfig"},
								   {"Const", "CLASS_Const"},
								   {"Deprecated", "CLASS_Deprecated"},
								   {"MinimalAPI", "CLASS_MinimalAPI"},
								   {"EditInlineNew", "CLASS_EditInlineNew"},
								   {"CollapseCategories", "CLASS_CollapseCategories"},
								   {"HideDropdown", "CLASS_HideDropDown"}};
		bool bKnown = false;
		for (const FMap& M : Map)
		{
			if (EqualsNoCase(S.Key, M.Spec))
			{
				AddFlag(ClassFlags, M.Flag);
				bKnown = true;
			}
		}
		if (EqualsNoCase(S.Key, "config"))
		{
			AddFlag(ClassFlags, "CLASS_Config");
			ConfigName = S.Value;
			bKnown = true;
		}
		if (EqualsNoCase(S.Key, "Blueprintable"))
		{
			Meta.emplace_back("IsBlueprintBase", "true");
			Meta.emplace_back("BlueprintType", "true");
			bKnown = true;
		}
		if (EqualsNoCase(S.Key, "NotBlueprintable"))
		{
			Meta.emplace_back("IsBlueprintBase", "false");
			bKnown = true;
		}
		if (EqualsNoCase(S.Key, "BlueprintType"))
		{
			Meta.emplace_back("BlueprintType", "true");
			bKnown = true;
		}
		if (!bKnown)
		{
			Meta.emplace_back(S.Key, S.Value);
		}
	}
	for (const auto& M : Class.Specs.Meta)
	{
		Meta.push_back(M);
	}
	Out += "UClass* " + Q + "::StaticClass()\n{\n";
	Out += "\tstatic UClass* Class = UE::Reflection::ConstructClass<" + Q + ">(Z_Package, " +
		   Lit(StripTypePrefix(Class.CppName)) + ", &" + Q + "::Super::StaticClass, " +
		   (ClassFlags.empty() ? "CLASS_None" : ClassFlags) + ", " +
		   (ConfigName.empty() ? "nullptr" : Lit(ConfigName)) + ", &" + Statics + "::Register, " + MetaList(Meta);
	// The native half of an interface registers its functions on the interface class.
	std::string InterfaceRegister = "nullptr";
	for (const FClassDecl& Other : Header.Classes)
	{
		if (Other.Kind == EDeclKind::NativeInterface && Other.SuperName == Class.CppName)
		{
			InterfaceRegister = "&Z_Construct_" + Identifierize(Other.QualifiedName) + "_Statics::Register";
		}
	}
	Out += ", " + InterfaceRegister + ");\n";
	Out += "\treturn Class;\n}\n";
	Out +=
		"static UE::Reflection::FRegisterClass Z_RegisterClass_" + Identifierize(Q) + "(&" + Q + "::StaticClass);\n\n";
	CloseCondition(Out, Class.Condition);
}

void FCodeGenerator::WriteEventBodies(std::string& Out, const FClassDecl& Class, const FClassDecl* OwnerInterface) const
{
	const std::string Q = Class.QualifiedName;
	if (Class.Kind == EDeclKind::Class)
	{
		for (const FFunctionDecl& F : Class.Functions)
		{
			OpenCondition(Out, F.Condition);
			std::string Types;
			for (const FParamDecl& P : F.Params)
			{
				Types += (Types.empty() ? "" : ", ") + P.TypeText;
			}
			// The cast picks the reflected overload when the name is overloaded (a template beside it, say).
			const std::string Pointer =
				F.bStatic ? F.ReturnType + " (*)(" + Types + ")"
						  : F.ReturnType + " (" + Q + "::*)(" + Types + ")" + (F.bConst ? " const" : "");
			Out += "void " + Q + "::Z_Invoke_" + F.Name + "(UObject* Context, void* Parms)\n{\n";
			Out += "\tUE::Reflection::TFunctionInvoker<static_cast<" + Pointer + ">(&" + Q + "::" + F.Name +
				   ")>::Invoke(Context, Parms);\n}\n";
			CloseCondition(Out, F.Condition);
		}
	}
	for (const FFunctionDecl& F : Class.Functions)
	{
		bool bNative = false;
		if (!IsEvent(F, bNative) || F.bHasBody)
		{
			continue;
		}
		OpenCondition(Out, F.Condition);
		std::string Args;
		for (const FParamDecl& P : F.Params)
		{
			Args += (Args.empty() ? "" : ", ") + P.Name;
		}
		const std::string Self = OwnerInterface ? "UE::Reflection::AsObject(this)" : "const_cast<" + Q + "*>(this)";
		Out += "auto " + Q + "::" + F.Name + "(" + ParamSignature(F.Params, false) + ")" + (F.bConst ? " const" : "") +
			   " -> " + F.ReturnType + "\n{\n";
		const bool bVoid = F.ReturnType == "void";
		if (bNative)
		{
			// A Blueprint subclass could override the event; here the native implementation always runs.
			Out += "\tUE::Reflection::RecordEvent(" + Self + ", " + Lit(F.Name) + ");\n";
			Out += "\treturn " + F.Name + "_Implementation(" + Args + ");\n";
		}
		else
		{
			if (!bVoid)
			{
				Out += "\tstd::remove_cvref_t<" + F.ReturnType + "> Z_ReturnValue{};\n";
			}
			Out += "\tvoid* Z_Args[] = {";
			for (const FParamDecl& P : F.Params)
			{
				Out += "UE::Reflection::ArgPtr(" + P.Name + "), ";
			}
			Out += "nullptr};\n";
			Out += "\tUE::Reflection::RaiseEvent(" + Self + ", " + Lit(F.Name) + ", Z_Args, " +
				   std::to_string(F.Params.size()) + ", " + (bVoid ? "nullptr" : "&Z_ReturnValue") + ");\n";
			if (!bVoid)
			{
				Out += "\treturn Z_ReturnValue;\n";
			}
		}
		Out += "}\n";
		CloseCondition(Out, F.Condition);
	}
}

std::string FCodeGenerator::GenerateSource(const std::vector<FHeaderInfo>& Headers) const
{
	std::string Out;
	Out += "// Registrations of module " + Module + ", written by ReflectionTool. Do not edit.\n";
	Out += "#include \"UObject/GeneratedCppIncludes.h\"\n";
	for (const FHeaderInfo& H : Headers)
	{
		Out += "#include \"" + H.Path + "\"\n";
	}
	Out += "\n#include <type_traits>\n\n";
	Out += "#if defined(__GNUC__)\n#pragma GCC diagnostic ignored \"-Wunused-parameter\"\n#endif\n\n";
	Out += "static constexpr const TCHAR* Z_Package = " + Lit(Package) + ";\n\n";

	std::vector<std::string> Delegates;
	for (const FHeaderInfo& H : Headers)
	{
		for (const FDelegateDecl& D : H.Delegates)
		{
			Delegates.push_back((D.bMulticast ? "M" : "S") + D.Name);
		}
	}
	for (const FHeaderInfo& H : Headers)
	{
		Out += "// " + H.BaseName + ".h\n";
		for (const FDelegateDecl& D : H.Delegates)
		{
			OpenCondition(Out, D.Condition);
			std::string SigName = StripTypePrefix(D.Name);
			if (!D.Name.empty() && D.Name[0] == 'F')
			{
				SigName = D.Name.substr(1);
			}
			Out += "static UE::Reflection::FRegisterDelegate Z_RegisterDelegate_" + Identifierize(D.Name) +
				   "(Z_Package, " + Lit(SigName + "__DelegateSignature") + ", " + (D.bMulticast ? "true" : "false") +
				   ", " + ParamList(D.Params, "") + ");\n";
			CloseCondition(Out, D.Condition);
		}
		for (const FEnumDecl& E : H.Enums)
		{
			WriteEnumRegistration(Out, E);
		}
		// Native interface halves first: their register function is named by the interface class.
		for (const FClassDecl& C : H.Classes)
		{
			if (C.Kind == EDeclKind::NativeInterface)
			{
				WriteClassRegistration(Out, H, C, Delegates);
			}
		}
		for (const FClassDecl& C : H.Classes)
		{
			if (C.Kind != EDeclKind::NativeInterface)
			{
				WriteClassRegistration(Out, H, C, Delegates);
			}
		}
		for (const FClassDecl& C : H.Classes)
		{
			if (C.Kind == EDeclKind::Class || C.Kind == EDeclKind::NativeInterface)
			{
				OpenCondition(Out, C.Condition);
				WriteEventBodies(Out, C, C.Kind == EDeclKind::NativeInterface ? &C : nullptr);
				CloseCondition(Out, C.Condition);
			}
		}
		Out += "\n";
	}
	return Out;
}
