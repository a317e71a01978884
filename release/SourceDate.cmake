# Time of the packages' contents: SOURCE_DATE_EPOCH when the caller gives it,
# otherwise the time of the commit that is packed, worked out when CPack runs
# (so a build tree configured before the last commit still packs the right
# time). The archives' entries get it from the rewrite after packing
# (NormaliseArchives.cmake).
set(CPACK_VELORIN_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/SourceDateCPack.cmake)
