#include "Engine/SkeletalMesh.h"

#include "Engine/SkeletalMeshSocket.h"
#include "Headless/PropertyImport.h"

#include <nlohmann/json.hpp>

USkeletalMeshSocket* USkeletalMesh::FindSocket(FName InSocketName) const
{
	if (InSocketName == NAME_None)
	{
		return nullptr;
	}
	for (USkeletalMeshSocket* Socket : Sockets)
	{
		if (Socket && Socket->SocketName == InSocketName)
		{
			return Socket;
		}
	}
	return nullptr;
}

USkeletalMeshSocket* USkeletalMesh::AddSocket(FName InSocketName, FName InBoneName, const FVector& InRelativeLocation,
											  const FRotator& InRelativeRotation)
{
	USkeletalMeshSocket* Socket = FindSocket(InSocketName);
	if (!Socket)
	{
		Socket = NewObject<USkeletalMeshSocket>(this);
		Sockets.Add(Socket);
	}
	Socket->SocketName = InSocketName;
	Socket->BoneName = InBoneName;
	Socket->RelativeLocation = InRelativeLocation;
	Socket->RelativeRotation = InRelativeRotation;
	return Socket;
}

bool USkeletalMesh::ImportAssetFields(const nlohmann::json& AssetJson, FString& OutError)
{
	const auto Found = AssetJson.find("sockets");
	if (Found == AssetJson.end())
	{
		return true;
	}
	if (!Found->is_array())
	{
		OutError = TEXT("\"sockets\" must be a list of socket objects");
		return false;
	}
	int32 Index = 0;
	for (const nlohmann::json& Entry : *Found)
	{
		if (!Entry.is_object() || !Entry.contains("SocketName") || !Entry["SocketName"].is_string())
		{
			OutError = FString::Printf(TEXT("sockets[%d] needs a SocketName string"), Index);
			return false;
		}
		USkeletalMeshSocket* Socket = NewObject<USkeletalMeshSocket>(this);
		TArray<FString> Errors;
		if (!FPropertyImport::ImportProperties(Socket, Entry, FPropertyImportContext(), Errors))
		{
			OutError = FString::Printf(TEXT("sockets[%d]: %s"), Index, Errors.Num() > 0 ? *Errors[0] : TEXT("?"));
			return false;
		}
		Sockets.Add(Socket);
		++Index;
	}
	return true;
}
