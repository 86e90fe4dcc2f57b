# The country list of the registration form and its flags, copied at
# configure time from Debian's packages into the build's assets (never
# committed):
#
#   assets/countries/iso_3166-1.json   the ISO 3166 list (iso-codes)
#   assets/img/flags/<code>.png        one flag per country (famfamfam-flag-png)

set(pos_iso_list /usr/share/iso-codes/json/iso_3166-1.json)
if(NOT EXISTS ${pos_iso_list})
    message(FATAL_ERROR "Country list not found: install the Debian package iso-codes (scripts/setup)")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/assets/countries)
file(COPY_FILE ${pos_iso_list} ${CMAKE_BINARY_DIR}/assets/countries/iso_3166-1.json ONLY_IF_DIFFERENT)

set(pos_flags_dir /usr/share/flags/countries/16x11)
if(NOT IS_DIRECTORY ${pos_flags_dir})
    message(FATAL_ERROR "Flags not found: install the Debian package famfamfam-flag-png (scripts/setup)")
endif()
file(GLOB pos_flags ${pos_flags_dir}/*.png)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/assets/img/flags)
file(COPY ${pos_flags} DESTINATION ${CMAKE_BINARY_DIR}/assets/img/flags)
