# SPDX-License-Identifier: MIT
# The files Debian's policy asks of every package beside the program: the machine-readable
# copyright file, the changelog and the manual page. The licence texts in the copyright file are
# LICENSE and the font's OFL themselves, so that each stays written once.
#
# Include after CPACK_PACKAGE_NAME, PROJECT_VERSION and WHEELLOAD_PACKAGE_MAINTAINER are set.
include(GNUInstallDirs)

# A licence text in a copyright file is indented by one blank, with "." for an empty line.
function(wheelload_copyright_text file out_var)
    file(READ "${file}" text)
    string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
    string(REGEX REPLACE "\n+$" "" text "${text}")
    string(REPLACE "\n" "\n " text " ${text}")
    # Twice, because one pass cannot mark two empty lines in a row.
    string(REPLACE "\n \n" "\n .\n" text "${text}")
    string(REPLACE "\n \n" "\n .\n" text "${text}")
    set(${out_var} "${text}" PARENT_SCOPE)
endfunction()
wheelload_copyright_text("${PROJECT_SOURCE_DIR}/LICENSE" WHEELLOAD_EXPAT_TEXT)
wheelload_copyright_text("${PROJECT_SOURCE_DIR}/ui/fonts/LICENSE-OFL.txt" WHEELLOAD_OFL_TEXT)

set(debianDocs "${CMAKE_CURRENT_BINARY_DIR}/debian-docs")
configure_file("${CMAKE_CURRENT_LIST_DIR}/copyright.in" "${debianDocs}/copyright" @ONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/changelog.in" "${debianDocs}/changelog" @ONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/${CPACK_PACKAGE_NAME}.1.in"
    "${debianDocs}/${CPACK_PACKAGE_NAME}.1" @ONLY)

# Debian wants both compressed with gzip -9, and -n keeps the package reproducible.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(compressed)
foreach(name changelog ${CPACK_PACKAGE_NAME}.1)
    add_custom_command(OUTPUT "${debianDocs}/${name}.gz"
        COMMAND "${GZIP_EXECUTABLE}" -9nkf "${debianDocs}/${name}"
        DEPENDS "${debianDocs}/${name}"
        COMMENT "Compressing ${name}")
    list(APPEND compressed "${debianDocs}/${name}.gz")
endforeach()
add_custom_target(debian-docs ALL DEPENDS ${compressed})

set(docDir "${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME}")
install(FILES "${debianDocs}/copyright" "${debianDocs}/changelog.gz" DESTINATION "${docDir}")
install(FILES "${debianDocs}/${CPACK_PACKAGE_NAME}.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
