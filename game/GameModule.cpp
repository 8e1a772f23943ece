// The game library's entry point for the apps.
namespace game_module {
int Version() { return 1; }
}
