#pragma once

/// The three axes of a vector, rotator or transform.
namespace EAxis
{
	enum Type
	{
		/// No axis.
		None,
		/// Forward.
		X,
		/// Right.
		Y,
		/// Up.
		Z,
	};
}
