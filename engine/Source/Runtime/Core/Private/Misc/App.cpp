#include "Misc/App.h"

#include <atomic>
#include <cmath>

namespace
{
	std::atomic<double> GDeltaTime{1.0 / 30.0};
}

double FApp::GetDeltaTime()
{
	return GDeltaTime.load();
}

void FApp::SetDeltaTime(double Seconds)
{
	GDeltaTime.store(std::isfinite(Seconds) && Seconds > 0.0 ? Seconds : 0.0);
}
