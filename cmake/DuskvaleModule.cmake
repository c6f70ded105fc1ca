# duskvale_add_module(<Name>
#     [PUBLIC_DIR dir] [PRIVATE_DIR dir] [FLAT dir]
#     [DEPS module...] [PACKAGE /Script/Name] [TARGET target] [NOT_REFLECTED])
#
# Builds one engine-style module as a shared library. Headers under Public/ (or the
# flat folder) are the module's include root; the header tool writes X.generated.h
# for each header and one <Name>.gen.cpp with the module's registrations.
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
	target_compile_options(${MOD_TARGET} PRIVATE ${DUSKVALE_WARNINGS})
	string(TOUPPER ${NAME} UPPER_NAME)
	target_compile_definitions(${MOD_TARGET} PUBLIC ${UPPER_NAME}_API=)
	target_link_libraries(${MOD_TARGET} PUBLIC ${MOD_DEPS})

	if(NOT MOD_NOT_REFLECTED)
		duskvale_reflect(${MOD_TARGET} ${NAME} ${MOD_PACKAGE} PUBLIC ${MOD_HEADERS})
	endif()
endfunction()

# duskvale_reflect(<target> <module> <package> <PUBLIC|PRIVATE> headers...)
#
# Runs the header tool over the headers that include their own "X.generated.h" and adds what it writes to the
# target: X.generated.h beside each such header's name and one <module>.gen.cpp with the registrations of the
# package. The list of headers is a file, rewritten only when it changes, so adding a reflected header reruns the tool.
function(duskvale_reflect TARGET MODULE PACKAGE VISIBILITY)
	set(GEN_DIR ${CMAKE_BINARY_DIR}/Generated/${MODULE})
	set(GEN_OUTPUTS ${GEN_DIR}/${MODULE}.gen.cpp)
	set(REFLECTED_HEADERS)
	foreach(H ${ARGN})
		get_filename_component(HB ${H} NAME_WE)
		file(STRINGS ${H} HAS_GEN REGEX "#include \"${HB}\\.generated\\.h\"")
		if(HAS_GEN)
			list(APPEND REFLECTED_HEADERS ${H})
			list(APPEND GEN_OUTPUTS ${GEN_DIR}/${HB}.generated.h)
		endif()
	endforeach()
	set(LIST_FILE ${GEN_DIR}/${MODULE}.headers)
	string(REPLACE ";" "\n" LIST_TEXT "${REFLECTED_HEADERS}")
	file(WRITE ${LIST_FILE}.tmp "${LIST_TEXT}\n")
	file(COPY_FILE ${LIST_FILE}.tmp ${LIST_FILE} ONLY_IF_DIFFERENT)
	add_custom_command(
		OUTPUT ${GEN_OUTPUTS}
		COMMAND ReflectionTool --module ${MODULE} --package ${PACKAGE} --out ${GEN_DIR} --headers ${LIST_FILE}
		DEPENDS ReflectionTool ${REFLECTED_HEADERS} ${LIST_FILE}
		COMMENT "Reflecting ${MODULE}"
		VERBATIM)
	target_sources(${TARGET} PRIVATE ${GEN_OUTPUTS})
	target_include_directories(${TARGET} ${VISIBILITY} ${GEN_DIR})
endfunction()
