#pragma once

#include "CoreMinimal.h"
#include "Misc/EnumClassFlags.h"

#include <functional>
#include <memory>
#include <vector>

class FRHICommandListImmediate;

/// Flags of a render-graph pass.
enum class ERDGPassFlags : uint16
{
	None = 0,
	Raster = 1 << 0,
	Compute = 1 << 1,
	AsyncCompute = 1 << 2,
	Copy = 1 << 3,
	/// The pass runs even though nothing reads what it writes.
	NeverCull = 1 << 4,
};
ENUM_CLASS_FLAGS(ERDGPassFlags)

/// A pass's parameter structure without members.
struct FEmptyShaderParameters
{
};

/// A render-graph texture (a name only: the headless renderer draws nothing).
class FRDGTexture
{
public:
	/// A texture with this debug name.
	explicit FRDGTexture(const TCHAR* InName) : Name(InName) {}
	/// The debug name.
	const TCHAR* Name;
};
/// Handle to a render-graph texture.
using FRDGTextureRef = FRDGTexture*;

/// The render targets bound to a raster pass (no fields are simulated).
struct FRenderTargetBindingSlots
{
};

/// The scene textures' uniform parameters (opaque here).
struct FSceneTextureUniformParameters;
/// A render-graph uniform buffer (opaque here).
template <typename TStruct>
class TRDGUniformBuffer;
/// Handle to a render-graph uniform buffer; the headless renderer passes null.
template <typename TStruct>
using TRDGUniformBufferRef = TRDGUniformBuffer<TStruct>*;

/// A pass's event name.
struct FRDGEventName
{
	/// The name, static text.
	const TCHAR* Text = TEXT("");
};
/// The event name of a pass: RDG_EVENT_NAME("Format", ...) keeps the format text only.
#define RDG_EVENT_NAME(Format, ...)                                                                                    \
	FRDGEventName                                                                                                      \
	{                                                                                                                  \
		TEXT(Format)                                                                                                   \
	}

/// Builds one render graph on the render thread and runs its passes, in the order they were added, on Execute.
class ENGINE_API FRDGBuilder
{
public:
	/// A builder bound to the immediate command list. Render thread.
	explicit FRDGBuilder(FRHICommandListImmediate& InRHICmdList);
	~FRDGBuilder();
	FRDGBuilder(const FRDGBuilder&) = delete;
	FRDGBuilder& operator=(const FRDGBuilder&) = delete;

	/// Allocates a pass parameter structure that lives as long as the builder.
	template <typename ParameterStructType>
	ParameterStructType* AllocParameters()
	{
		auto Holder = std::make_shared<ParameterStructType>();
		ParameterStructType* Result = Holder.get();
		Allocations.push_back(std::move(Holder));
		return Result;
	}

	/// Adds a pass that runs Lambda with the command list when the graph executes. Every pass runs (nothing is
	/// culled in the stand-in); the flags are kept for tests. The parameters must come from AllocParameters.
	template <typename ParameterStructType, typename ExecuteLambdaType>
	void AddPass(FRDGEventName&& Name, const ParameterStructType* Parameters, ERDGPassFlags Flags,
				 ExecuteLambdaType&& ExecuteLambda)
	{
		AddPassInternal(Name.Text, Flags,
						std::function<void(FRHICommandListImmediate&)>(std::forward<ExecuteLambdaType>(ExecuteLambda)));
	}

	/// Makes a texture for this graph.
	FRDGTextureRef CreateTexture(const TCHAR* Name);

	/// Runs every pass in order, once; later calls run only passes added since. Cost: linear in passes.
	void Execute();

	/// Passes added so far.
	int32 GetPassCount() const { return static_cast<int32>(Passes.size()); }
	/// Flags of pass Index (0 to GetPassCount()-1).
	ERDGPassFlags GetPassFlags(int32 Index) const { return Passes[static_cast<size_t>(Index)].Flags; }
	/// Name of pass Index.
	const TCHAR* GetPassName(int32 Index) const { return Passes[static_cast<size_t>(Index)].Name; }

private:
	struct FPass
	{
		const TCHAR* Name;
		ERDGPassFlags Flags;
		std::function<void(FRHICommandListImmediate&)> Execute;
	};

	void AddPassInternal(const TCHAR* Name, ERDGPassFlags Flags, std::function<void(FRHICommandListImmediate&)> Lambda);

	FRHICommandListImmediate& RHICmdList;
	std::vector<FPass> Passes;
	size_t ExecutedPasses = 0;
	std::vector<std::shared_ptr<void>> Allocations;
	std::vector<std::unique_ptr<FRDGTexture>> Textures;
};
