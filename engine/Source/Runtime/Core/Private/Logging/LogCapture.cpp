#include "Headless/LogCapture.h"

#include "Misc/OutputDeviceRedirector.h"

FLogCapture::FLogCapture()
{
	GLog->AddOutputDevice(this);
}

FLogCapture::~FLogCapture()
{
	GLog->RemoveOutputDevice(this);
}

void FLogCapture::Serialize(const TCHAR* Message, ELogVerbosity::Type Verbosity, const FName& Category)
{
	FCapturedLogLine Captured;
	Captured.Category = Category;
	Captured.Verbosity = Verbosity;
	Captured.Message = Message;
	Captured.Line = FOutputDeviceRedirector::FormatLogLine(Message, Verbosity, Category);
	std::lock_guard<std::mutex> Lock(Mutex);
	Lines.Add(MoveTemp(Captured));
}

TArray<FCapturedLogLine> FLogCapture::GetLines() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Lines;
}

int32 FLogCapture::Num() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Lines.Num();
}

int32 FLogCapture::CountContaining(const TCHAR* Text) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	int32 Count = 0;
	for (const FCapturedLogLine& Captured : Lines)
	{
		if (Captured.Line.Contains(Text))
		{
			++Count;
		}
	}
	return Count;
}

int32 FLogCapture::CountWithVerbosity(ELogVerbosity::Type Verbosity) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	int32 Count = 0;
	for (const FCapturedLogLine& Captured : Lines)
	{
		if (Captured.Verbosity == Verbosity)
		{
			++Count;
		}
	}
	return Count;
}

void FLogCapture::Clear()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Lines.Empty();
}
