# duskvale_add_module(<Name>
#     [PUBLIC_DIR dir] [PRIVATE_DIR dir] [FLAT dir]
#     [DEPS module...] [PACKAGE /Script/Name] [TARGET target] [NOT_REFLECTED])
#
# Builds one engine-style module as a shared library. Headers under Public/ (or the flat folder) are the module's
# include root; unless NOT_REFLECTED, every header goes to the header tool (see duskvale_reflect).
function(duskvale_add_module NAME)
	cmake_parse_arguments(MOD "NOT_REFLECTED" "PUBLIC_DIR;PRIVATE_DIR;FLAT;PACKAGE;TARGET" "DEPS" ${ARGN})
	if(MOD_FLAT)
		set(PUB ${MOD_FLAT})
		set(PRIV ${MOD_FLAT})
	else()
		if(NOT MOD_PUBLIC_DIR)
			set(MOD_PUBLIC_DIR ${CMAKE_CURRENT_SOURCE_DIR}/Public)
		endif()
		if(NOT MOD_PRIVATE_DIR)
			set(MOD_PRIVATE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/Private)
		endif()
		set(PUB ${MOD_PUBLIC_DIR})
		set(PRIV ${MOD_PRIVATE_DIR})
	endif()
	# The game module's target is DuskvaleGame so that the executable can be called Duskvale.
	if(NOT MOD_TARGET)
		set(MOD_TARGET ${NAME})
	endif()
	if(NOT MOD_PACKAGE)
		set(MOD_PACKAGE "/Script/${NAME}")
	endif()

	file(GLOB_RECURSE MOD_SOURCES CONFIGURE_DEPENDS ${PRIV}/*.cpp)
	file(GLOB_RECURSE MOD_HEADERS CONFIGURE_DEPENDS ${PUB}/*.h ${PRIV}/*.h)
	list(REMOVE_DUPLICATES MOD_HEADERS)

	add_library(${MOD_TARGET} SHARED ${MOD_SOURCES} ${MOD_HEADERS})
	target_include_directories(${MOD_TARGET} PUBLIC ${PUB})
	if(NOT MOD_FLAT)
		target_include_directories(${MOD_TARGET} PRIVATE ${PRIV})
	endif()
	string(TOUPPER ${NAME} UPPER_NAME)
	target_compile_definitions(${MOD_TARGET} PUBLIC ${UPPER_NAME}_API=)
	target_link_libraries(${MOD_TARGET} PUBLIC ${MOD_DEPS} PRIVATE duskvale_warnings)

	if(NOT MOD_NOT_REFLECTED)
		duskvale_reflect(${MOD_TARGET} ${NAME} ${MOD_PACKAGE} PUBLIC ${MOD_HEADERS})
	endif()
endfunction()

# duskvale_reflect(<target> <module> <package> <PUBLIC|PRIVATE> headers...)
#
# Runs the header tool over every header of the module; the tool decides at build time which are reflected (those
# that include their own "X.generated.h"), writes X.generated.h for each into the module's generated folder and one
# <module>.gen.cpp with the registrations of the package. The stamp is the step's output: the tool rewrites a
# generated file only when its text changes, so editing one header recompiles only what that edit touches, and making
# a header reflected (or no longer reflected) needs nothing but a rebuild. The list of headers is a file, rewritten
# only when the module gains or loses a header.
function(duskvale_reflect TARGET MODULE PACKAGE VISIBILITY)
	set(GEN_DIR ${CMAKE_BINARY_DIR}/Generated/${MODULE})
	set(GEN_SOURCE ${GEN_DIR}/${MODULE}.gen.cpp)
	set(STAMP ${GEN_DIR}/${MODULE}.stamp)
	set(LIST_FILE ${GEN_DIR}/${MODULE}.headers)
	string(REPLACE ";" "\n" LIST_TEXT "${ARGN}")
	file(WRITE ${LIST_FILE}.tmp "${LIST_TEXT}\n")
	file(COPY_FILE ${LIST_FILE}.tmp ${LIST_FILE} ONLY_IF_DIFFERENT)
	add_custom_command(
		OUTPUT ${STAMP}
		BYPRODUCTS ${GEN_SOURCE}
		COMMAND ReflectionTool --module ${MODULE} --package ${PACKAGE} --out ${GEN_DIR} --headers ${LIST_FILE}
			--stamp ${STAMP}
		DEPENDS ReflectionTool ${ARGN} ${LIST_FILE}
		COMMENT "Reflecting ${MODULE}"
		VERBATIM)
	target_sources(${TARGET} PRIVATE ${STAMP} ${GEN_SOURCE})
	target_include_directories(${TARGET} ${VISIBILITY} ${GEN_DIR})
endfunction()
