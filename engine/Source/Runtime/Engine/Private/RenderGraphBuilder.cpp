#include "RenderGraphBuilder.h"

#include "RHICommandList.h"

FRDGBuilder::FRDGBuilder(FRHICommandListImmediate& InRHICmdList) : RHICmdList(InRHICmdList) {}

FRDGBuilder::~FRDGBuilder() = default;

void FRDGBuilder::AddPassInternal(const TCHAR* Name, ERDGPassFlags Flags,
								  std::function<void(FRHICommandListImmediate&)> Lambda)
{
	Passes.push_back(FPass{Name, Flags, std::move(Lambda)});
}

FRDGTextureRef FRDGBuilder::CreateTexture(const TCHAR* Name)
{
	Textures.push_back(std::make_unique<FRDGTexture>(Name));
	return Textures.back().get();
}

void FRDGBuilder::Execute()
{
	// A pass may add passes while it runs; index instead of iterating.
	for (; ExecutedPasses < Passes.size(); ++ExecutedPasses)
	{
		const std::function<void(FRHICommandListImmediate&)> PassLambda = Passes[ExecutedPasses].Execute;
		if (PassLambda)
		{
			PassLambda(RHICmdList);
		}
	}
}
