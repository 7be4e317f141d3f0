# Packs the build tree BUILD into its Debian package with CPACK and unpacks it, once for every
# package test of a run (the ctest fixture "package"): OUT gets the package in deb/ and its
# files in root/.
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${OUT}/deb"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB debs "${OUT}/deb/*.deb")
list(LENGTH debs count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages (status ${status}):\n${out}${err}")
endif()
execute_process(COMMAND dpkg-deb -x ${debs} "${OUT}/root" RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed:\n${err}")
endif()
