// The settings dialog library lumora_PRO_480: its parts are linked in whole;
// the entry points are declared in app/library-exports.h.
