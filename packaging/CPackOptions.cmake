# Read by cpack for each package it makes. A Debian package installs under
# /usr, and its menu entry and manual page name the book's folder under the
# prefix the build tree was configured with: that prefix must be /usr too.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
    message(FATAL_ERROR "Пакет Debian собирается в дереве сборки с -DCMAKE_INSTALL_PREFIX=/usr "
        "(cmake --preset package), а это дерево настроено на ${CPACK_PACKAGING_INSTALL_PREFIX}.")
endif()
