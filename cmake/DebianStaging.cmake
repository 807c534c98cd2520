# Run by CPack on the staged tree before it is packed, doing what Debian's helpers would: games live in
# /usr/games, manual pages and change logs are compressed (gzip -9, no name or time stamp inside), and
# the program carries no debugging symbols.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
if(EXISTS "${root}/usr/bin/palette-parlor")
  file(MAKE_DIRECTORY "${root}/usr/games")
  file(RENAME "${root}/usr/bin/palette-parlor" "${root}/usr/games/palette-parlor")
  file(REMOVE_RECURSE "${root}/usr/bin")
endif()
execute_process(COMMAND strip --strip-unneeded --remove-section=.comment --remove-section=.note
                        "${root}/usr/games/palette-parlor" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot strip ${root}/usr/games/palette-parlor")
endif()
foreach(doc "usr/share/man/man6/palette-parlor.6" "usr/share/doc/palette-parlor/changelog")
  if(EXISTS "${root}/${doc}")
    execute_process(COMMAND gzip -9nf "${root}/${doc}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "cannot compress ${root}/${doc}")
    endif()
  endif()
endforeach()
