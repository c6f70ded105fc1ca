# Fails when a source of the given folders includes the engine layer's own API (any header under a Headless/
# folder): the modules call only the engine's API, so that they compile unchanged against the real engine.
#
#     cmake -DDIRS="<folder>;<folder>" -P CheckModuleIncludes.cmake
if(NOT DIRS)
	message(FATAL_ERROR "CheckModuleIncludes: no folders given (-DDIRS=...)")
endif()
set(OFFENDERS)
foreach(DIR ${DIRS})
	if(NOT IS_DIRECTORY ${DIR})
		message(FATAL_ERROR "CheckModuleIncludes: ${DIR} is not a folder")
	endif()
	file(GLOB_RECURSE SOURCES ${DIR}/*.h ${DIR}/*.hpp ${DIR}/*.inl ${DIR}/*.cpp)
	foreach(SOURCE ${SOURCES})
		file(STRINGS ${SOURCE} LINES REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]*/)?Headless/")
		foreach(LINE ${LINES})
			string(STRIP "${LINE}" LINE)
			list(APPEND OFFENDERS "${SOURCE}: ${LINE}")
		endforeach()
	endforeach()
endforeach()
if(OFFENDERS)
	list(JOIN OFFENDERS "\n  " TEXT)
	message(FATAL_ERROR "A module includes the engine layer's own API (Headless/), which the real engine does not "
		"have; use the engine's API instead:\n  ${TEXT}")
endif()
list(JOIN DIRS ", " TEXT)
message(STATUS "No Headless/ include in ${TEXT}")
