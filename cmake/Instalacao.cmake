# What `cmake --install` puts on a machine, and the Debian package made of it by CPack.
include(GNUInstallDirs)

# Installed programs carry no symbols: a shop's machine has no use for them.
install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
install(TARGETS exporta-balanca criar-base RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The family's style libraries, searched after ./Dlls/ of the working directory.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/demo/Dlls/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vekta/Dlls
        FILES_MATCHING PATTERN "*.dll")

install(FILES ${CMAKE_SOURCE_DIR}/dist/exporta-balanca.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/icones/exporta-balanca.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(tamanho 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/dist/icones/exporta-balanca-${tamanho}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${tamanho}x${tamanho}/apps
          RENAME exporta-balanca.png)
endforeach()

# Manual pages are installed compressed, as the distribution keeps them.
find_program(VEKTA_GZIP gzip REQUIRED)
# The page's header carries the program's version.
configure_file(${CMAKE_SOURCE_DIR}/dist/exporta-balanca.1.in ${CMAKE_BINARY_DIR}/exporta-balanca.1
               @ONLY)
set(VEKTA_MANUAL ${CMAKE_BINARY_DIR}/exporta-balanca.1.gz)
add_custom_command(OUTPUT ${VEKTA_MANUAL}
                   COMMAND ${VEKTA_GZIP} -9 -n -c ${CMAKE_BINARY_DIR}/exporta-balanca.1 > ${VEKTA_MANUAL}
                   DEPENDS ${CMAKE_BINARY_DIR}/exporta-balanca.1 VERBATIM)
add_custom_target(manual ALL DEPENDS ${VEKTA_MANUAL})
install(FILES ${VEKTA_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME "exporta-balanca")
set(CPACK_PACKAGE_VENDOR "VEKTA")
set(CPACK_PACKAGE_CONTACT "Equipe VEKTA <suporte@vekta.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Exporta o cadastro de produtos do VEKTA para balanças Filizola")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Lê os produtos ativos marcados para balança da base vekta.mdb e grava os arquivos de\n importação do software das balanças Filizola (CADTXT.TXT e SETORTXT.TXT), pela janela\n ou pela linha de comando.")
set(CPACK_GENERATOR "DEB")
include(CPack)
