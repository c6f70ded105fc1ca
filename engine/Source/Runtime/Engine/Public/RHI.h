#pragma once

#include "CoreMinimal.h"

#include <memory>

/// Kinds of render query.
enum ERenderQueryType
{
	RQT_Undefined = 0,
	/// Counts samples that pass the depth test (not simulated).
	RQT_Occlusion = 1,
	/// Records the GPU clock when the GPU reaches the query's end.
	RQT_AbsoluteTime = 2,
};

/// One render query. Ended on the render thread by a command list; read back without waiting.
class ENGINE_API FRHIRenderQuery
{
public:
	/// A query of the given kind; counted live until destroyed.
	explicit FRHIRenderQuery(ERenderQueryType InType);
	~FRHIRenderQuery();
	FRHIRenderQuery(const FRHIRenderQuery&) = delete;
	FRHIRenderQuery& operator=(const FRHIRenderQuery&) = delete;

	/// The query's kind.
	ERenderQueryType GetType() const { return Type; }

	/// Set when a command list ends the query: the GPU clock then and the render frame it was ended in.
	void MarkEnded(uint64 InTimestampMicroseconds, uint32 InFrameNumber);
	/// True once ended; Frame is the render frame of the last end.
	bool HasEnded() const { return bEnded; }
	/// Microseconds of the GPU clock at the last end.
	uint64 GetTimestampMicroseconds() const { return TimestampMicroseconds; }
	/// Render frame of the last end.
	uint32 GetEndFrame() const { return EndFrame; }

private:
	ERenderQueryType Type;
	bool bEnded = false;
	uint64 TimestampMicroseconds = 0;
	uint32 EndFrame = 0;
};

/// Shared reference to a render query (the engine's reference-counted RHI handle).
class FRenderQueryRHIRef
{
public:
	/// A null reference.
	FRenderQueryRHIRef() = default;
	/// Takes shared ownership of a query.
	explicit FRenderQueryRHIRef(std::shared_ptr<FRHIRenderQuery> InQuery) : Query(std::move(InQuery)) {}

	/// The query, or null.
	FRHIRenderQuery* GetReference() const { return Query.get(); }
	/// Converts to the raw query (null when empty).
	operator FRHIRenderQuery*() const { return Query.get(); }
	/// The query.
	FRHIRenderQuery* operator->() const { return Query.get(); }
	/// True when not null.
	bool IsValid() const { return Query != nullptr; }
	/// Drops this reference; the query goes when its last reference does.
	void SafeRelease() { Query.reset(); }

private:
	std::shared_ptr<FRHIRenderQuery> Query;
};

/// True when the RHI records GPU timestamps in absolute-time queries. Default true; tests may clear it.
extern ENGINE_API bool GSupportsTimestampRenderQueries;

/// The graphics adapter's name as the RHI reports it. Headless it says so: "Headless renderer (no GPU)".
extern ENGINE_API FString GRHIAdapterName;

/// Makes a render query of the given kind. Render thread (any thread in the stand-in). Cost: one allocation.
ENGINE_API FRenderQueryRHIRef RHICreateRenderQuery(ERenderQueryType QueryType);

/// Reads a query without blocking when bWait is false: false while the GPU has not finished it (the query was never
/// ended, or fewer frames than the GPU's result latency have begun since), else true with the time in microseconds.
/// With bWait the result is returned as soon as the query was ended. GPUIndex is ignored (one GPU).
ENGINE_API bool RHIGetRenderQueryResult(FRHIRenderQuery* RenderQuery, uint64& OutResult, bool bWait,
										uint32 GPUIndex = INDEX_NONE);
