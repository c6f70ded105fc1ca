#pragma once

#include "Delegates/DelegateBase.h"
#include "Delegates/DynamicMulticastDelegate.h"
#include "Delegates/MulticastDelegateBase.h"

// The delegate declaration macros, in the engine's forms, from no parameter to nine.
// - DECLARE_DELEGATE*(Name, Types...) and DECLARE_DELEGATE_RetVal*(RetType, Name, Types...): a TDelegate type.
// - DECLARE_MULTICAST_DELEGATE*(Name, Types...): a TMulticastDelegate type.
// - DECLARE_EVENT*(OwningType, Name, Types...): a multicast delegate type that befriends its owner. Unlike the
//   engine, Broadcast stays public: nothing outside the owner calls it in this project.
// - DECLARE_DYNAMIC_DELEGATE*(Name, Type1, Name1, ...), DECLARE_DYNAMIC_DELEGATE_RetVal*(RetType, Name, Type1,
//   Name1, ...) and DECLARE_DYNAMIC_MULTICAST_DELEGATE*(Name, Type1, Name1, ...): parameters come as type, name
//   pairs, as the engine's header tool reads them; the names document the signature only.
// - DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE*(Name, OwningClass, MemberName, Type1, Name1, ...): the engine stores
//   these sparsely to save memory; here they are plain dynamic multicast delegates.
// A declaration ends with a semicolon after the macro, as in the engine.

// 0 parameter(s)
#define DECLARE_DELEGATE(DelegateName) using DelegateName = TDelegate<void()>
#define DECLARE_DELEGATE_RetVal(ReturnType, DelegateName) using DelegateName = TDelegate<ReturnType()>
#define DECLARE_MULTICAST_DELEGATE(DelegateName) using DelegateName = TMulticastDelegate<void()>
#define DECLARE_EVENT(OwningType, EventName)                                                                           \
	class EventName : public TMulticastDelegate<void()>                                                                \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	}
#define DECLARE_DYNAMIC_DELEGATE(DelegateName)                                                                         \
	class DelegateName : public TBaseDynamicDelegate<void>                                                             \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_DELEGATE_RetVal(ReturnType, DelegateName)                                                      \
	class DelegateName : public TBaseDynamicDelegate<ReturnType>                                                       \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName)                                                               \
	class DelegateName : public TBaseDynamicMulticastDelegate<void>                                                    \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE(DelegateName, OwningClass, MemberName)                               \
	DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_NoParams(DelegateName) DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName)
#define DECLARE_DYNAMIC_DELEGATE_NoParams(DelegateName) DECLARE_DYNAMIC_DELEGATE(DelegateName)

// 1 parameter(s)
#define DECLARE_DELEGATE_OneParam(DelegateName, T1) using DelegateName = TDelegate<void(T1)>
#define DECLARE_DELEGATE_RetVal_OneParam(ReturnType, DelegateName, T1) using DelegateName = TDelegate<ReturnType(T1)>
#define DECLARE_MULTICAST_DELEGATE_OneParam(DelegateName, T1) using DelegateName = TMulticastDelegate<void(T1)>
#define DECLARE_EVENT_OneParam(OwningType, EventName, T1)                                                              \
	class EventName : public TMulticastDelegate<void(T1)>                                                              \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	}
#define DECLARE_DYNAMIC_DELEGATE_OneParam(DelegateName, T1, N1)                                                        \
	class DelegateName : public TBaseDynamicDelegate<void, T1>                                                         \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(ReturnType, DelegateName, T1, N1)                                     \
	class DelegateName : public TBaseDynamicDelegate<ReturnType, T1>                                                   \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(DelegateName, T1, N1)                                              \
	class DelegateName : public TBaseDynamicMulticastDelegate<void, T1>                                                \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_OneParam(DelegateName, OwningClass, MemberName, T1, N1)              \
	DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(DelegateName, T1, N1)

// 2 parameter(s)
#define DECLARE_DELEGATE_TwoParams(DelegateName, T1, T2) using DelegateName = TDelegate<void(T1, T2)>
#define DECLARE_DELEGATE_RetVal_TwoParams(ReturnType, DelegateName, T1, T2)                                            \
	using DelegateName = TDelegate<ReturnType(T1, T2)>
#define DECLARE_MULTICAST_DELEGATE_TwoParams(DelegateName, T1, T2) using DelegateName = TMulticastDelegate<void(T1, T2)>
#define DECLARE_EVENT_TwoParams(OwningType, EventName, T1, T2)                                                         \
	class EventName : public TMulticastDelegate<void(T1, T2)>                                                          \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	}
#define DECLARE_DYNAMIC_DELEGATE_TwoParams(DelegateName, T1, N1, T2, N2)                                               \
	class DelegateName : public TBaseDynamicDelegate<void, T1, T2>                                                     \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_DELEGATE_RetVal_TwoParams(ReturnType, DelegateName, T1, N1, T2, N2)                            \
	class DelegateName : public TBaseDynamicDelegate<ReturnType, T1, T2>                                               \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(DelegateName, T1, N1, T2, N2)                                     \
	class DelegateName : public TBaseDynamicMulticastDelegate<void, T1, T2>                                            \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_TwoParams(DelegateName, OwningClass, MemberName, T1, N1, T2, N2)     \
	DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(DelegateName, T1, N1, T2, N2)

// 3 parameter(s)
#define DECLARE_DELEGATE_ThreeParams(DelegateName, T1, T2, T3) using DelegateName = TDelegate<void(T1, T2, T3)>
#define DECLARE_DELEGATE_RetVal_ThreeParams(ReturnType, DelegateName, T1, T2, T3)                                      \
	using DelegateName = TDelegate<ReturnType(T1, T2, T3)>
#define DECLARE_MULTICAST_DELEGATE_ThreeParams(DelegateName, T1, T2, T3)                                               \
	using DelegateName = TMulticastDelegate<void(T1, T2, T3)>
#define DECLARE_EVENT_ThreeParams(OwningType, EventName, T1, T2, T3)                                                   \
	class EventName : public TMulticastDelegate<void(T1, T2, T3)>                                                      \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	}
#define DECLARE_DYNAMIC_DELEGATE_ThreeParams(DelegateName, T1, N1, T2, N2, T3, N3)                                     \
	class DelegateName : public TBaseDynamicDelegate<void, T1, T2, T3>                                                 \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_DELEGATE_RetVal_ThreeParams(ReturnType, DelegateName, T1, N1, T2, N2, T3, N3)                  \
	class DelegateName : public TBaseDynamicDelegate<ReturnType, T1, T2, T3>                                           \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(DelegateName, T1, N1, T2, N2, T3, N3)                           \
	class DelegateName : public TBaseDynamicMulticastDelegate<void, T1, T2, T3>                                        \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_ThreeParams(DelegateName, OwningClass, MemberName, T1, N1, T2, N2,   \
															  T3, N3)                                                  \
	DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(DelegateName, T1, N1, T2, N2, T3, N3)

// 4 parameter(s)
#define DECLARE_DELEGATE_FourParams(DelegateName, T1, T2, T3, T4) using DelegateName = TDelegate<void(T1, T2, T3, T4)>
#define DECLARE_DELEGATE_RetVal_FourParams(ReturnType, DelegateName, T1, T2, T3, T4)                                   \
	using DelegateName = TDelegate<ReturnType(T1, T2, T3, T4)>
#define DECLARE_MULTICAST_DELEGATE_FourParams(DelegateName, T1, T2, T3, T4)                                            \
	using DelegateName = TMulticastDelegate<void(T1, T2, T3, T4)>
#define DECLARE_EVENT_FourParams(OwningType, EventName, T1, T2, T3, T4)                                                \
	class EventName : public TMulticastDelegate<void(T1, T2, T3, T4)>                                                  \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	}
#define DECLARE_DYNAMIC_DELEGATE_FourParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4)                              \
	class DelegateName : public TBaseDynamicDelegate<void, T1, T2, T3, T4>                                             \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_DELEGATE_RetVal_FourParams(ReturnType, DelegateName, T1, N1, T2, N2, T3, N3, T4, N4)           \
	class DelegateName : public TBaseDynamicDelegate<ReturnType, T1, T2, T3, T4>                                       \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4)                    \
	class DelegateName : public TBaseDynamicMulticastDelegate<void, T1, T2, T3, T4>                                    \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_FourParams(DelegateName, OwningClass, MemberName, T1, N1, T2, N2,    \
															 T3, N3, T4, N4)                                           \
	DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4)

// 5 parameter(s)
#define DECLARE_DELEGATE_FiveParams(DelegateName, T1, T2, T3, T4, T5)                                                  \
	using DelegateName = TDelegate<void(T1, T2, T3, T4, T5)>
#define DECLARE_DELEGATE_RetVal_FiveParams(ReturnType, DelegateName, T1, T2, T3, T4, T5)                               \
	using DelegateName = TDelegate<ReturnType(T1, T2, T3, T4, T5)>
#define DECLARE_MULTICAST_DELEGATE_FiveParams(DelegateName, T1, T2, T3, T4, T5)                                        \
	using DelegateName = TMulticastDelegate<void(T1, T2, T3, T4, T5)>
#define DECLARE_EVENT_FiveParams(OwningType, EventName, T1, T2, T3, T4, T5)                                            \
	class EventName : public TMulticastDelegate<void(T1, T2, T3, T4, T5)>                                              \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	}
#define DECLARE_DYNAMIC_DELEGATE_FiveParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5)                      \
	class DelegateName : public TBaseDynamicDelegate<void, T1, T2, T3, T4, T5>                                         \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_DELEGATE_RetVal_FiveParams(ReturnType, DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5)   \
	class DelegateName : public TBaseDynamicDelegate<ReturnType, T1, T2, T3, T4, T5>                                   \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5)            \
	class DelegateName : public TBaseDynamicMulticastDelegate<void, T1, T2, T3, T4, T5>                                \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_FiveParams(DelegateName, OwningClass, MemberName, T1, N1, T2, N2,    \
															 T3, N3, T4, N4, T5, N5)                                   \
	DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5)

// 6 parameter(s)
#define DECLARE_DELEGATE_SixParams(DelegateName, T1, T2, T3, T4, T5, T6)                                               \
	using DelegateName = TDelegate<void(T1, T2, T3, T4, T5, T6)>
#define DECLARE_DELEGATE_RetVal_SixParams(ReturnType, DelegateName, T1, T2, T3, T4, T5, T6)                            \
	using DelegateName = TDelegate<ReturnType(T1, T2, T3, T4, T5, T6)>
#define DECLARE_MULTICAST_DELEGATE_SixParams(DelegateName, T1, T2, T3, T4, T5, T6)                                     \
	using DelegateName = TMulticastDelegate<void(T1, T2, T3, T4, T5, T6)>
#define DECLARE_EVENT_SixParams(OwningType, EventName, T1, T2, T3, T4, T5, T6)                                         \
	class EventName : public TMulticastDelegate<void(T1, T2, T3, T4, T5, T6)>                                          \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	}
#define DECLARE_DYNAMIC_DELEGATE_SixParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6)               \
	class DelegateName : public TBaseDynamicDelegate<void, T1, T2, T3, T4, T5, T6>                                     \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_DELEGATE_RetVal_SixParams(ReturnType, DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5,    \
												  T6, N6)                                                              \
	class DelegateName : public TBaseDynamicDelegate<ReturnType, T1, T2, T3, T4, T5, T6>                               \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6)     \
	class DelegateName : public TBaseDynamicMulticastDelegate<void, T1, T2, T3, T4, T5, T6>                            \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_SixParams(DelegateName, OwningClass, MemberName, T1, N1, T2, N2, T3, \
															N3, T4, N4, T5, N5, T6, N6)                                \
	DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6)

// 7 parameter(s)
#define DECLARE_DELEGATE_SevenParams(DelegateName, T1, T2, T3, T4, T5, T6, T7)                                         \
	using DelegateName = TDelegate<void(T1, T2, T3, T4, T5, T6, T7)>
#define DECLARE_DELEGATE_RetVal_SevenParams(ReturnType, DelegateName, T1, T2, T3, T4, T5, T6, T7)                      \
	using DelegateName = TDelegate<ReturnType(T1, T2, T3, T4, T5, T6, T7)>
#define DECLARE_MULTICAST_DELEGATE_SevenParams(DelegateName, T1, T2, T3, T4, T5, T6, T7)                               \
	using DelegateName = TMulticastDelegate<void(T1, T2, T3, T4, T5, T6, T7)>
#define DECLARE_EVENT_SevenParams(OwningType, EventName, T1, T2, T3, T4, T5, T6, T7)                                   \
	class EventName : public TMulticastDelegate<void(T1, T2, T3, T4, T5, T6, T7)>                                      \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	}
#define DECLARE_DYNAMIC_DELEGATE_SevenParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7)     \
	class DelegateName : public TBaseDynamicDelegate<void, T1, T2, T3, T4, T5, T6, T7>                                 \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_DELEGATE_RetVal_SevenParams(ReturnType, DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5,  \
													T6, N6, T7, N7)                                                    \
	class DelegateName : public TBaseDynamicDelegate<ReturnType, T1, T2, T3, T4, T5, T6, T7>                           \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SevenParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6,   \
													   T7, N7)                                                         \
	class DelegateName : public TBaseDynamicMulticastDelegate<void, T1, T2, T3, T4, T5, T6, T7>                        \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_SevenParams(DelegateName, OwningClass, MemberName, T1, N1, T2, N2,   \
															  T3, N3, T4, N4, T5, N5, T6, N6, T7, N7)                  \
	DECLARE_DYNAMIC_MULTICAST_DELEGATE_SevenParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7)

// 8 parameter(s)
#define DECLARE_DELEGATE_EightParams(DelegateName, T1, T2, T3, T4, T5, T6, T7, T8)                                     \
	using DelegateName = TDelegate<void(T1, T2, T3, T4, T5, T6, T7, T8)>
#define DECLARE_DELEGATE_RetVal_EightParams(ReturnType, DelegateName, T1, T2, T3, T4, T5, T6, T7, T8)                  \
	using DelegateName = TDelegate<ReturnType(T1, T2, T3, T4, T5, T6, T7, T8)>
#define DECLARE_MULTICAST_DELEGATE_EightParams(DelegateName, T1, T2, T3, T4, T5, T6, T7, T8)                           \
	using DelegateName = TMulticastDelegate<void(T1, T2, T3, T4, T5, T6, T7, T8)>
#define DECLARE_EVENT_EightParams(OwningType, EventName, T1, T2, T3, T4, T5, T6, T7, T8)                               \
	class EventName : public TMulticastDelegate<void(T1, T2, T3, T4, T5, T6, T7, T8)>                                  \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	}
#define DECLARE_DYNAMIC_DELEGATE_EightParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7, T8, \
											 N8)                                                                       \
	class DelegateName : public TBaseDynamicDelegate<void, T1, T2, T3, T4, T5, T6, T7, T8>                             \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_DELEGATE_RetVal_EightParams(ReturnType, DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5,  \
													T6, N6, T7, N7, T8, N8)                                            \
	class DelegateName : public TBaseDynamicDelegate<ReturnType, T1, T2, T3, T4, T5, T6, T7, T8>                       \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_EightParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6,   \
													   T7, N7, T8, N8)                                                 \
	class DelegateName : public TBaseDynamicMulticastDelegate<void, T1, T2, T3, T4, T5, T6, T7, T8>                    \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_EightParams(DelegateName, OwningClass, MemberName, T1, N1, T2, N2,   \
															  T3, N3, T4, N4, T5, N5, T6, N6, T7, N7, T8, N8)          \
	DECLARE_DYNAMIC_MULTICAST_DELEGATE_EightParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7,   \
												   N7, T8, N8)

// 9 parameter(s)
#define DECLARE_DELEGATE_NineParams(DelegateName, T1, T2, T3, T4, T5, T6, T7, T8, T9)                                  \
	using DelegateName = TDelegate<void(T1, T2, T3, T4, T5, T6, T7, T8, T9)>
#define DECLARE_DELEGATE_RetVal_NineParams(ReturnType, DelegateName, T1, T2, T3, T4, T5, T6, T7, T8, T9)               \
	using DelegateName = TDelegate<ReturnType(T1, T2, T3, T4, T5, T6, T7, T8, T9)>
#define DECLARE_MULTICAST_DELEGATE_NineParams(DelegateName, T1, T2, T3, T4, T5, T6, T7, T8, T9)                        \
	using DelegateName = TMulticastDelegate<void(T1, T2, T3, T4, T5, T6, T7, T8, T9)>
#define DECLARE_EVENT_NineParams(OwningType, EventName, T1, T2, T3, T4, T5, T6, T7, T8, T9)                            \
	class EventName : public TMulticastDelegate<void(T1, T2, T3, T4, T5, T6, T7, T8, T9)>                              \
	{                                                                                                                  \
		friend class OwningType;                                                                                       \
	}
#define DECLARE_DYNAMIC_DELEGATE_NineParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7, T8,  \
											N8, T9, N9)                                                                \
	class DelegateName : public TBaseDynamicDelegate<void, T1, T2, T3, T4, T5, T6, T7, T8, T9>                         \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_DELEGATE_RetVal_NineParams(ReturnType, DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5,   \
												   T6, N6, T7, N7, T8, N8, T9, N9)                                     \
	class DelegateName : public TBaseDynamicDelegate<ReturnType, T1, T2, T3, T4, T5, T6, T7, T8, T9>                   \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_NineParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6,    \
													  T7, N7, T8, N8, T9, N9)                                          \
	class DelegateName : public TBaseDynamicMulticastDelegate<void, T1, T2, T3, T4, T5, T6, T7, T8, T9>                \
	{                                                                                                                  \
	}
#define DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_NineParams(DelegateName, OwningClass, MemberName, T1, N1, T2, N2,    \
															 T3, N3, T4, N4, T5, N5, T6, N6, T7, N7, T8, N8, T9, N9)   \
	DECLARE_DYNAMIC_MULTICAST_DELEGATE_NineParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7,    \
												  N7, T8, N8, T9, N9)
