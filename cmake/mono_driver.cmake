# Drivers that run the platform serializer (Mono's BinaryFormatter), compiled with mcs from a
# mirror of the stream's classes and a driver program. Without mono and mcs no target is defined
# and whoever asked leaves the platform out.
#   wrenchly_mono_driver(<target> RECORDS <.cs> DRIVER <.cs> OUTPUT_DIR <dir> EXE <name>)
#     defines <target> once; its WRENCHLY_DRIVER_EXE property is the executable, and
#     WRENCHLY_MONO is the mono that runs it.
#   wrenchly_save_mono_driver()
#     the save file's driver, core-save-mono-driver: the save conformance tests run it and the
#     save benchmark times it beside our codec, in builds with or without the tests.
function(wrenchly_mono_driver target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "RECORDS;DRIVER;OUTPUT_DIR;EXE" "")
  if(TARGET ${target})
    return()
  endif()
  find_program(WRENCHLY_MCS mcs)
  find_program(WRENCHLY_MONO mono)
  if(NOT WRENCHLY_MCS OR NOT WRENCHLY_MONO)
    return()
  endif()
  set(mirror_dll "${arg_OUTPUT_DIR}/Assembly-CSharp.dll")
  set(driver_exe "${arg_OUTPUT_DIR}/${arg_EXE}")
  add_custom_command(OUTPUT "${mirror_dll}" "${driver_exe}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${arg_OUTPUT_DIR}"
    COMMAND ${WRENCHLY_MCS} -nologo -warnaserror -target:library "-out:${mirror_dll}" "${arg_RECORDS}"
    COMMAND ${WRENCHLY_MCS} -nologo -warnaserror "-out:${driver_exe}" "-r:${mirror_dll}" "${arg_DRIVER}"
    DEPENDS "${arg_RECORDS}" "${arg_DRIVER}"
    COMMENT "Compiling ${arg_EXE} with mcs")
  add_custom_target(${target} DEPENDS "${mirror_dll}" "${driver_exe}")
  set_property(TARGET ${target} PROPERTY WRENCHLY_DRIVER_EXE "${driver_exe}")
endfunction()

function(wrenchly_save_mono_driver)
  set(source_dir "${PROJECT_SOURCE_DIR}/tests/core/mono")
  wrenchly_mono_driver(core-save-mono-driver RECORDS "${source_dir}/SaveRecords.cs" DRIVER "${source_dir}/SaveDriver.cs"
                       OUTPUT_DIR "${PROJECT_BINARY_DIR}/save-mono-driver" EXE SaveDriver.exe)
endfunction()
