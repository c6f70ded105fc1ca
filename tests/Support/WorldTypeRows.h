#pragma once

#include "Engine/EngineTypes.h"

/// One world type and whether the game plays in it.
struct FWorldTypeRow
{
	EWorldType::Type Type;
	bool bPlaysGame;
};

/// Every world type: the game plays in game and play-in-editor worlds only, never in the editor's own, preview, RPC or
/// inactive worlds. The table for what the game makes only where it plays (its subsystems).
inline constexpr FWorldTypeRow WorldTypeRows[] = {{EWorldType::None, false},		  {EWorldType::Game, true},
												  {EWorldType::Editor, false},		  {EWorldType::PIE, true},
												  {EWorldType::EditorPreview, false}, {EWorldType::GamePreview, false},
												  {EWorldType::GameRPC, false},		  {EWorldType::Inactive, false}};
