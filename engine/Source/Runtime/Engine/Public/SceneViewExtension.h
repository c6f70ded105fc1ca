#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"
#include "RenderGraphBuilder.h"

class FSceneView;
class FSceneViewFamily;
class UWorld;
struct FPostProcessMaterialInputs;
struct FPostProcessingInputs;
struct FScreenPassTexture;

/// What an extension is asked about when the frame's active extensions are gathered.
struct FSceneViewExtensionContext
{
	/// The world being rendered, or null.
	UWorld* World = nullptr;
};

/// A post-processing callback: runs after its pass, returns the scene colour for the next pass.
DECLARE_DELEGATE_RetVal_ThreeParams(FScreenPassTexture, FPostProcessingPassDelegate, FRDGBuilder&, const FSceneView&,
									const FPostProcessMaterialInputs&);
/// The callbacks of one post-processing pass, called in order.
using FPostProcessingPassDelegateArray = TArray<FPostProcessingPassDelegate>;

/// Hooks the renderer calls while it builds each frame. Render-thread hooks run on the render thread.
class ENGINE_API ISceneViewExtension
{
public:
	/// Post-processing passes that take callbacks, in chain order (each precedes its blend location).
	enum class EPostProcessingPass : uint32
	{
		BeforeDOF,
		AfterDOF,
		TranslucencyAfterDOF,
		SSRInput,
		ReplacingTonemapper,
		MotionBlur,
		Tonemap,
		FXAA,
		SMAA,
		VisualizeDepthOfField,
		MAX
	};

	virtual ~ISceneViewExtension() = default;

	/// Game thread, while the frame's extensions are gathered: false leaves the extension out of this frame.
	virtual bool IsActiveThisFrame(const FSceneViewExtensionContext& Context) const
	{
		return IsActiveThisFrame_Internal(Context);
	}
	/// Higher priorities are called first. Default 0.
	virtual int32 GetPriority() const { return 0; }

	/// Render thread, at the start of rendering a view family.
	virtual void PreRenderViewFamily_RenderThread(FRDGBuilder& GraphBuilder, FSceneViewFamily& InViewFamily) {}
	/// Render thread, just before the base pass (main families only).
	virtual void PreRenderBasePass_RenderThread(FRDGBuilder& GraphBuilder, bool bDepthBufferIsPopulated) {}
	/// Render thread, just after the base pass (deferred renderer, main families only).
	virtual void
	PostRenderBasePassDeferred_RenderThread(FRDGBuilder& GraphBuilder, FSceneView& InView,
											const FRenderTargetBindingSlots& RenderTargets,
											TRDGUniformBufferRef<FSceneTextureUniformParameters> SceneTextures)
	{
	}
	/// Render thread, just before post-processing (main families only).
	virtual void PrePostProcessPass_RenderThread(FRDGBuilder& GraphBuilder, const FSceneView& View,
												 const FPostProcessingInputs& Inputs)
	{
	}
	/// Render thread, per view and pass while post-processing is set up: append callbacks to run after the pass.
	virtual void SubscribeToPostProcessingPass(EPostProcessingPass Pass, const FSceneView& InView,
											   FPostProcessingPassDelegateArray& InOutPassCallbacks,
											   bool bIsPassEnabled)
	{
	}
	/// Render thread, at the end of rendering a view family.
	virtual void PostRenderViewFamily_RenderThread(FRDGBuilder& GraphBuilder, FSceneViewFamily& InViewFamily) {}

protected:
	/// The extension's own answer to IsActiveThisFrame. Default true.
	virtual bool IsActiveThisFrame_Internal(const FSceneViewExtensionContext& Context) const { return true; }
};

/// Proof that an extension is made through FSceneViewExtensions::NewExtension.
class FAutoRegister
{
	friend class FSceneViewExtensions;
	FAutoRegister() = default;
};

/// Base of the engine's scene view extensions: made only through FSceneViewExtensions::NewExtension.
class ENGINE_API FSceneViewExtensionBase : public ISceneViewExtension,
										   public TSharedFromThis<FSceneViewExtensionBase, ESPMode::ThreadSafe>
{
public:
	/// Takes the registry's token (see NewExtension).
	explicit FSceneViewExtensionBase(const FAutoRegister&) {}
	virtual ~FSceneViewExtensionBase() override = default;
};

/// The registry of scene view extensions. It holds each extension weakly: an extension is rendered while its owner
/// keeps it, and its entry goes once the object is gone. Game thread.
class ENGINE_API FSceneViewExtensions
{
public:
	/// Makes an extension (constructor arguments after the registry token), registers it and returns the only strong
	/// reference. Also hooks the headless renderer into the frame loop.
	template <typename ExtensionType, typename... ArgTypes>
	static TSharedRef<ExtensionType, ESPMode::ThreadSafe> NewExtension(ArgTypes&&... Args)
	{
		TSharedRef<ExtensionType, ESPMode::ThreadSafe> Extension =
			MakeShared<ExtensionType, ESPMode::ThreadSafe>(FAutoRegister(), Forward<ArgTypes>(Args)...);
		RegisterExtension(Extension);
		return Extension;
	}

	/// The live extensions whose IsActiveThisFrame answers true, highest priority first; drops dead entries.
	static TArray<TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>>
	GatherActiveExtensions(const FSceneViewExtensionContext& Context);
	/// Registered extensions still alive (drops dead entries).
	static int32 GetNumRegistered();
	/// Forgets every entry (tests).
	static void ResetForTests();

private:
	static void RegisterExtension(const TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>& Extension);
};
