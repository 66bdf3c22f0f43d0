// The two functions of kelvara_path_define (cmake/KelvaraModule.cmake): the
// same text in every clone, so that ccache serves it everywhere. The roots
// they join come from a generated file of the target's own, the one file of
// the target that differs between clones, which includes nothing and so
// costs next to nothing to compile again.
#include <QString>

namespace KelvaraPaths {

const char* sourceRoot();
const char* buildRoot();

namespace {

QString under(const char* root, const char* relative) {
  const QString r = QString::fromUtf8(relative);
  return r.isEmpty() ? QString::fromUtf8(root) : QString::fromUtf8(root) + u'/' + r;
}

}  // namespace

QString inSource(const char* relative) { return under(sourceRoot(), relative); }
QString inBuild(const char* relative) { return under(buildRoot(), relative); }

}  // namespace KelvaraPaths
