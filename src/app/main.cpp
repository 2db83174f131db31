/*
 * Installs the game's kinds, then lets Application::Main run and give the exit status.
 */
#include "app/application.h"
#include "app/game_install.h"

int main(int argc, char** argv) {
  sl::Installer in;
  sl::app::InstallGame(in);
  return sl::app::Application::Main(argc, argv);
}
