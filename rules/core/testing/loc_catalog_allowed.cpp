/*
 * Supplies the exemption rows that the overload of check() taking a Scan receives as its third
 * argument, to be set against the loose French literals a scan collects. Each row is plain data in
 * the field order of Allowed: where, opening words, reason. Nothing is matched here, so a row
 * takes effect only through the caller that passes the list on. Rows are tied to source paths
 * written from the root without a leading slash, so moving or renaming a source means changing its
 * row too.
 */
#include "rules/core/testing/loc_catalog.h"

namespace LocCatalog {

// The narrower a row, the more the check still catches: with "Relance:" for app_relauncher.cpp, a
// literal "Relance: échec" there passes, while "Échec" in the same file still needs a table entry
// or a row of its own. A text is excused only where its row points, which is why "Toute la
// journée" and "héro" each appear twice.
const std::vector<Allowed>& allowedLoose() {
  static const std::vector<Allowed> allowed = {
      // Looked up under keys made at run time; their own checks walk every
      // entry in English (MissingKeys).
      {"rules/quest/", "", "narrative tables, walked by their English check"},
      {"rules/progression/", "", "narrative tables, walked by their English check"},
      {"rules/kingdom/", "", "narrative tables, walked by their English check"},
      {"rules/core/french_text.cpp", "", "the letters and signs French typography looks at"},
      {"data/quest_store_events.cpp", "", "demo day, looked up as questStore.demo.<id>.*, walked in English"},
      // Sample data of programs no user runs.
      {"bench/", "", "benchmark samples"},
      {"fuzz/", "", "fuzzer seeds"},
      {"tools/", "", "screenshot and developer samples"},
      // Logs.
      {"app/main.cpp", "Kelvara: une instance", "log"},
      {"app/menu_bar_model.cpp", "", "log of the replay window"},
      {"app/overlay_theater.cpp", "Ménagerie:", "log"},
      {"app/settings/app_relauncher.cpp", "Relance:", "log"},
      {"app/updates/feed_updater.cpp", "Mises à jour:", "log"},
      {"platform/audio/sink_audio_output.cpp", "", "audio device errors, logged"},
      {"platform/audio/module_audio_output.cpp", "", "audio module errors, logged"},
      {"platform/event_store/ics_text.cpp", "", "reasons a calendar file is skipped, logged"},
      {"platform/event_store/vdir_event_store.cpp", "", "calendar folder log"},
      {"platform/cloud_kv/file_cloud_key_value_store.cpp", "Clés partagées:", "log"},
      {"platform/keychain/secret_service_keychain.cpp", "Kelvara:", "log"},
      {"platform/keychain/libsecret_keychain.cpp", "Kelvara:", "log"},
      {"platform/preferences/json_file_preferences.cpp", "Préférences:", "log"},
      {"services/vault/vault_store.cpp", "Kelvara:", "log"},
      // Words of other programs, files and formats.
      {"app/settings/language_store.cpp", "Français", "the language's own name, alike in every language"},
      {"app/ui/key_names.cpp", "Retour arrière", "the French name of a key, for the French desktop"},
      {"kingdom/forge/parchment/forge_attachment_file_chip.cpp", "Pièce jointe",
       "a file's name when it has none, alike in every language"},
      {"app/settings/tovik_settings_model.cpp", "héro", "pronoun identifier stored in the profile"},
      {"social/onboarding/", "héro", "pronoun identifier stored in the profile"},
      {"calendar/agenda/agenda_list_model.cpp", "Toute la journée", "the backend's label, compared"},
      {"rules/calendar/integration_pipeline_item.cpp", "Toute la journée", "the backend's label, compared"},
      {"calendar/screen/invite_toast_model.cpp", "", "words that mark an error, compared"},
      {"data/fake_google_calendar_rsvp_client.cpp", "", "stand-in client for tests"},
      {"platform/login_item/xdg_autostart_login_item.cpp", "", "desktop entry file"},
      {"rules/calendar/quest_detail_links.cpp", "", "pattern"},
      {"rules/integrations/vault_reading.cpp", "Tâche:", "marker in the vault's files"},
      {"rules/linear/linear_states.cpp", "", "state names Linear gives, compared"},
      {"services/vault/vault_tasks_service.cpp", "", "vault file names and header"},
  };
  // The reference stays valid after the call because the vector is static: built on the first
  // call, then shared by later ones. The fields point at string literals, so copied rows stay
  // usable and nothing has to be freed.
  return allowed;
}

}  // namespace LocCatalog
