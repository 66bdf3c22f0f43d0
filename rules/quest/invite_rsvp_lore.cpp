/*
 * Supplies the wording around a received invitation. The notice and the line after accepting
 * depend on the narrative mode and come from a table indexed by it; the action labels and the
 * other confirmations are the same in every mode. Each text goes through Loc::string at each call,
 * with its French wording beside the key, and nothing is kept here between calls.
 */
#include "rules/quest/invite_rsvp_lore.h"

#include "rules/core/loc.h"

namespace InviteRSVPLore {
namespace {

// Plain pointers to literals, which let the table be constexpr; a QString is made when strings()
// is called.
struct Texts {
  const char* title;
  const char* body;
  const char* accepted;
};

// The rows stand in the order of the RPGMode values, since strings() uses the value as the index.
// A mode added or moved there needs its row added or moved here, or a mode would show another's
// French text under its own key.
constexpr Texts kByMode[] = {
    // heroicPapa
    {"📜 Parchemin Maudit !", "Un émissaire attend ta réponse, héros.",
     "🤝 Parchemin scellé — tu rejoins la quête."},
    // darkEpic
    {"🩸 Un pacte t'est proposé", "L'émissaire patiente dans l'ombre — l'encre attend ta réponse.",
     "💀 Le pacte est scellé. Ta parole te lie."},
    // comic
    {"📬 Encore une invitation…", "Quelqu'un veut te voir. Tu peux fuir, mais c'est mal vu.",
     "🤝 Bon bah c'est noté. T'y seras."},
    // mythological
    {"🏛️ Les dieux te convoquent", "Un héraut de l'Olympe attend ta réponse.",
     "⚡ Ta place au panthéon est réservée."},
    // fairyTale
    {"💌 Une invitation enchantée", "Un oiseau messager attend ta réponse à la fenêtre.",
     "🧚 Le vœu est exaucé — tu seras du voyage."},
    // donjon
    {"📜 Convocation de la guilde", "Le tavernier a une mission pour toi. Réponds avant qu'il s'énerve.",
     "⛏️ Inscrit au tableau des quêtes. Au boulot !"},
};

}  // namespace

Strings strings(RPGMode mode) {
  const Texts& texts = kByMode[int(mode)];
  const QString key = QStringLiteral("invitersvp.%1.").arg(toString(mode));
  // The braces fill Strings by position: notice title, notice body, accepted line. All three are
  // QStrings, so swapping two would still compile.
  return {Loc::string(key + QLatin1String("title"), QString::fromUtf8(texts.title)),
          Loc::string(key + QLatin1String("body"), QString::fromUtf8(texts.body)),
          Loc::string(key + QLatin1String("accepted"), QString::fromUtf8(texts.accepted))};
}

QString acceptAction() { return Loc::string("invitersvp.action.accept", "Accepter ⚔️"); }
QString tentativeAction() { return Loc::string("invitersvp.action.tentative", "Peut-être 🌫"); }
QString declineAction() { return Loc::string("invitersvp.action.decline", "Décliner 🛡"); }
// Accepting has no counterpart here: its confirmation is the `accepted` text of strings(), which
// varies with the mode.
QString tentativeConfirmed() {
  return Loc::string("invitersvp.confirm.tentative",
                     "🌫 Réponse envoyée : peut-être. Le destin reste ouvert.");
}
QString declinedConfirmed() {
  return Loc::string("invitersvp.confirm.declined",
                     "🛡 Tu déclines — l'émissaire repart avec ta réponse.");
}
QString failed() {
  return Loc::string("invitersvp.confirm.failed",
                     "⚠️ Le sceau a résisté. Réponds depuis ton calendrier.");
}

}  // namespace InviteRSVPLore
