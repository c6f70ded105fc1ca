#pragma once

#include "CoreMinimal.h"

class UWorld;

/// What the headless renderer draws each frame and how long each stage keeps the GPU busy (microseconds of the
/// headless GPU clock, spent by a pass of that stage when the graph executes).
struct FHeadlessRenderSettings
{
	/// Scene capture families rendered before the main family each frame, 0 or more. Default 0.
	int32 CaptureFamilies = 0;
	/// Whether the motion blur pass is enabled. Default true.
	bool bMotionBlurEnabled = true;
	/// GPU time of one capture family. Default 0.
	uint64 CaptureMicroseconds = 0;
	/// Setup and depth prepass, before the base pass. Default 0.
	uint64 PrepassMicroseconds = 0;
	/// The base pass. Default 0.
	uint64 BasePassMicroseconds = 0;
	/// Lighting and translucency, after the base pass and before post-processing. Default 0.
	uint64 LightingMicroseconds = 0;
	/// Velocity and depth of field, before the after-DOF callbacks. Default 0.
	uint64 DepthOfFieldMicroseconds = 0;
	/// Temporal upscale, before the SSR-input callbacks. Default 0.
	uint64 UpscaleMicroseconds = 0;
	/// Motion blur when enabled, before its callbacks. Default 0.
	uint64 MotionBlurMicroseconds = 0;
	/// Bloom and tonemap, after motion blur and before the family ends. Default 0.
	uint64 TonemapMicroseconds = 0;
};

/// Renders one frame per frame-loop tick on the render thread: the capture families, then the main family, calling
/// the active scene view extensions' hooks in the renderer's order and executing one render graph per family.
struct ENGINE_API FHeadlessRenderer
{
	/// Replaces the settings (game thread; frames queued earlier keep the settings they were queued with).
	static void SetSettings(const FHeadlessRenderSettings& InSettings);
	/// The current settings.
	static FHeadlessRenderSettings GetSettings();
	/// Subscribes the renderer to the frame loop's post-world hook, once (again after the hook was reset).
	static void EnsureFrameHook();
	/// Game thread: gathers the active extensions and queues one frame for the render thread. Called by the hook.
	static void RenderFrame(UWorld* World);
	/// Frames queued since start-up.
	static uint64 GetFramesQueued();
	/// Default settings (tests).
	static void ResetForTests();
};
