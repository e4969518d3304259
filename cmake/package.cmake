# The package for Windows users: lornette.exe and a plain-text guide in
# lornette-<version>-win32.zip (win64 for the 64-bit build), made by the target `package`, with
# the ZIP's SHA-256 next to it in lornette-<version>-win32.zip.sha256 ("<hex>  <file name>", as
# `sha256sum -c` reads it). Only the program goes in: the test programs have no install rule.

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(LORNETTE_PACKAGE_SYSTEM win64)
else()
  set(LORNETTE_PACKAGE_SYSTEM win32)
endif()

# The guide names the addresses the build carries, and says first of all when they are the
# placeholders, so that nobody takes a build that resolves nothing for a working one.
set(LORNETTE_PLACEHOLDER_ADDRESSES "")
if(LORNETTE_SHARE_DOMAIN STREQUAL "pan.example.com" OR
   LORNETTE_RESOLVER_BASE_URL STREQUAL "http://resolver.example.com/")
  set(LORNETTE_PLACEHOLDER_ADDRESSES
"NOTE: THIS BUILD CANNOT RESOLVE ANY SHARE LINK.
It was built with placeholder addresses (pan.example.com or
http://resolver.example.com/, see \"Addresses\" below). It watches for links
of a domain that does not exist and asks a resolver that does not exist.
Build it again with real addresses before you use it.

")
endif()

# UTF-8 with a byte order mark and CRLF line ends: every Notepad since Windows XP reads a file
# with the mark as UTF-8, whatever the system's code page; without it, Notepad before
# Windows 10 1903 would read it in the system's code page. Code page 936 would read right on a
# Chinese Windows only.
string(ASCII 239 187 191 LORNETTE_BYTE_ORDER_MARK)
# Two passes: the first fills the values in, the second gives every line, those of a value of
# several lines too, its CRLF.
set(LORNETTE_GUIDE ${PROJECT_BINARY_DIR}/README-Windows.txt)
configure_file(${PROJECT_SOURCE_DIR}/packaging/README-Windows.txt.in
               ${PROJECT_BINARY_DIR}/packaging/README-Windows.txt.lf @ONLY)
configure_file(${PROJECT_BINARY_DIR}/packaging/README-Windows.txt.lf ${LORNETTE_GUIDE}
               @ONLY NEWLINE_STYLE CRLF)

install(TARGETS lornette RUNTIME DESTINATION .)
install(FILES ${LORNETTE_GUIDE} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME lornette)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME lornette-${PROJECT_VERSION}-${LORNETTE_PACKAGE_SYSTEM})
# The two files lie at the top of the ZIP; Explorer's "Extract All" puts them in a folder named
# after it.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
include(CPack)
