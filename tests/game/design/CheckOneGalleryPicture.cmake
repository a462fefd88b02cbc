# Included by the scripted runs that save a design: the gallery folder under ${DATA} holds exactly
# one picture, named by its time of saving, and it is a PNG.
file(GLOB pictures RELATIVE ${DATA}/nivettaGallery ${DATA}/nivettaGallery/*)
list(LENGTH pictures count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one picture in the gallery, found: ${pictures}")
endif()
if(NOT pictures MATCHES "^[0-9][0-9]-[0-9][0-9]-[0-9][0-9]-[0-9][0-9]-[0-9][0-9]-[0-9][0-9]\\.png$")
  message(FATAL_ERROR "the picture's name is not dd-MM-yy-HH-mm-ss.png: ${pictures}")
endif()
file(READ ${DATA}/nivettaGallery/${pictures} signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the saved picture is not a PNG")
endif()
