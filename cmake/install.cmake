# The game finds share/pointman from where its program lies, so the installed tree can be moved.
install(TARGETS pointman RUNTIME DESTINATION bin)
install(DIRECTORY content "${PROJECT_BINARY_DIR}/sounds" DESTINATION share/pointman PATTERN README.md EXCLUDE)
install(FILES src/app/org.pointman.game.desktop DESTINATION share/applications)
install(FILES content/sprites/app_icon.svg DESTINATION share/icons/hicolor/scalable/apps RENAME org.pointman.game.svg)
