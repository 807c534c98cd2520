# The small Java stand-ins of the native components that the JNI host's tests run against, compiled
# by the javac of the JDK whose JVM the tests start.
if(NOT PARLOR_HAS_JNI OR NOT TARGET test_jni)
  return()
endif()
get_filename_component(parlor_jdk_home "${JAVA_INCLUDE_PATH}" DIRECTORY)
find_program(PARLOR_JAVAC javac HINTS "${parlor_jdk_home}/bin" NO_DEFAULT_PATH)
find_program(PARLOR_JAVAC javac)
file(GLOB_RECURSE parlor_java_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/jni/java/*.java")
set(parlor_java_classes "${CMAKE_BINARY_DIR}/java-stand-ins")
add_custom_command(
  OUTPUT "${parlor_java_classes}/compiled.stamp"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${parlor_java_classes}"
  COMMAND "${PARLOR_JAVAC}" -encoding UTF-8 -d "${parlor_java_classes}" ${parlor_java_sources}
  COMMAND "${CMAKE_COMMAND}" -E touch "${parlor_java_classes}/compiled.stamp"
  DEPENDS ${parlor_java_sources}
  COMMENT "Compiling the Java stand-ins")
add_custom_target(parlor_java_stand_ins DEPENDS "${parlor_java_classes}/compiled.stamp")
add_dependencies(test_jni parlor_java_stand_ins)
target_compile_definitions(test_jni PRIVATE PARLOR_JAVA_CLASSES="${parlor_java_classes}")
