# Run by cpack on its staging tree before it packs: the manual pages and the
# changelog compressed as Debian keeps them (gzip at its best, without a
# name or a time stamp, so the same sources give the same package), and the
# programs stripped of the compiler's notes as well as their symbols.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(GLOB pages ${root}/${CPACK_MAN_DIR}/man6/*.6)
foreach(file ${pages} ${root}/${CPACK_PACKAGE_DOCDIR}/changelog)
  execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${file}")
  endif()
endforeach()
if(IS_ABSOLUTE ${CPACK_GAMES_DIR})
  set(games_dir ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_GAMES_DIR})
else()
  set(games_dir ${root}/${CPACK_GAMES_DIR})
endif()
file(GLOB programs ${games_dir}/*)
foreach(program ${programs})
  execute_process(
    COMMAND ${CPACK_STRIP} --remove-section=.comment --remove-section=.note
      ${program}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${CPACK_STRIP} could not strip ${program}")
  endif()
endforeach()
