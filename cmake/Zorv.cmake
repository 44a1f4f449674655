# zorv_include_root(<target> <folder>)
# The target's include root holds only its own folder (a link to it), so an
# include of a library that is not linked does not compile.
function(zorv_include_root target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# zorv_folder_library(<folder> [DEPENDS <libs...>] [PRIVATE <libs...>])
# One static library per src/ folder, made of every .cpp/.h under it. DEPENDS
# are the libraries its headers need, PRIVATE those only its .cpp files need;
# scripts/check-layers.py holds the includes to these declarations.
function(zorv_folder_library folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # Modules loaded on demand are shared libraries of their own (zorv_module).
  list(FILTER sources EXCLUDE REGEX "/modules/")
  set(target zorv_${folder})
  add_library(${target} STATIC ${sources})
  zorv_include_root(${target} ${folder})
  # Every header of ours may use Qt, so Qt is handed on whatever the rest is.
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Xml
                        Qt6::Network Qt6::Svg Qt6::SvgWidgets)
  target_link_libraries(${target} PRIVATE ${ARG_PRIVATE})
endfunction()

# zorv_module(<name> LIBS <libs...>)
# A shared module loaded on demand (OnDemandModule), made of every .cpp/.h in
# modules/<name>/ of the current folder. It links Qt and LIBS but none of our
# libraries: it reaches our code only through inline interfaces.
function(zorv_module name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/modules/${name}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/modules/${name}/*.h)
  set(target zorv_${name})
  add_library(${target} MODULE ${sources})
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:zorv_platform,INCLUDE_DIRECTORIES>)
  target_link_libraries(${target} PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ZORV_MODULE_BUILD_DIR}
                        CXX_VISIBILITY_PRESET hidden)
  install(TARGETS ${target} LIBRARY DESTINATION ${ZORV_MODULE_INSTALL_DIR})
endfunction()

# zorv_test(<name> SOURCES <files...> LIBS <libs...> [LABELS <labels>])
# One executable per test folder; each GoogleTest case becomes a ctest entry.
function(zorv_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zorv_test_support ${ARG_LIBS})
  set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen\\;ZORV_APP_DIR=${CMAKE_SOURCE_DIR}\\;ZORV_CREDENTIALS=memory")
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ${props})
endfunction()
