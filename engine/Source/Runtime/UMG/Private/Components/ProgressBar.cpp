#include "Components/ProgressBar.h"

FString UProgressBar::GetDumpDetails() const
{
	return FString::Printf(TEXT("percent=%.3f"), Percent);
}
