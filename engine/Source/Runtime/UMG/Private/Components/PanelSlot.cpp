#include "Components/PanelSlot.h"

#include "Components/Widget.h"

void UPanelSlot::ReleaseSlateResources(bool bReleaseChildren)
{
	if (bReleaseChildren && Content)
	{
		Content->ReleaseSlateResources(true);
	}
}
