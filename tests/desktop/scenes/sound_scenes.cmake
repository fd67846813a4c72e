# The completion's ring against private PulseAudio servers with a null sink, read back
# with pactl and parecord: through libcanberra's pulse driver, through ALSA's pulse
# plug-in when that driver finds no server, with neither a server nor a card (silent,
# printing nothing, and logging each reason once where asked to), a minute left
# unattended, a server that accepts connections and never answers, and the program ended
# by SIGTERM while it rings. Also run in the ThreadSanitizer build, for the sound's
# threads, through its launcher.
foreach(way pulse alsa none logged unattended frozen terminated)
  add_test(NAME desktop.sound.${way}
           COMMAND ${MINUTKA_TEST_LAUNCHER} ${CMAKE_CURRENT_LIST_DIR}/sound_test.sh
                   $<TARGET_FILE:minutka> $<TARGET_FILE:minutka-close-window> ${way})
endforeach()
set_tests_properties(desktop.sound.pulse desktop.sound.alsa desktop.sound.none desktop.sound.logged
                     desktop.sound.frozen desktop.sound.terminated PROPERTIES TIMEOUT 90)
set_tests_properties(desktop.sound.unattended PROPERTIES TIMEOUT 120)
