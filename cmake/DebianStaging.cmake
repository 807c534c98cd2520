# Run by CPack on the staged tree before it is packed: Debian keeps manual pages and change logs
# compressed (gzip -9, no name or time stamp inside).
file(GLOB_RECURSE parlor_staged_docs
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/man6/palette-parlor.6"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/doc/palette-parlor/changelog")
foreach(doc ${parlor_staged_docs})
  execute_process(COMMAND gzip -9nf "${doc}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot compress ${doc}")
  endif()
endforeach()
