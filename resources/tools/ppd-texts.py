#!/usr/bin/env python3
"""Writes the texts of the printer's PPD file from the localized text table.

The option titles and choice texts of resources/ppd/lumora_PRO_480.ppd become
the English texts of their settings' text ids (core/descriptors-features.def,
resources/texts/en.def), and the block of CUPS translation strings at the end
of the file is written anew with the other eight languages of the table, so
that the print system shows the options in the user's language. Keywords,
choice names and code stay as they are.

Run it by hand after a change of the texts or of the descriptors:

    python3 resources/tools/ppd-texts.py [PPD file]

tests/ppd/ppd_texts_test.cpp checks the file against the table.
"""
import pathlib
import re
import sys

TOP = pathlib.Path(__file__).resolve().parents[2]
PPD = TOP / "resources/ppd/lumora_PRO_480.ppd"
TEXTS = TOP / "resources/texts"
DESCRIPTORS = TOP / "core/descriptors-features.def"

# The languages of the translation strings, by the file names of their texts;
# the PPD itself is English.
LANGUAGES = ["ja", "fr", "it", "de", "es", "zh_TW", "zh_CN", "ko"]

# Texts for what has no caption of its own in the descriptors: the groups,
# the media options (their captions are the dialog's per-tray columns), the
# page region (the page size's twin) and the choices of on/off features.
GROUP_TEXT = {
    "InstallableOptions": 359,  # Device Option
    "General": 317,  # Basic
    "Layout": 318,  # Layout
    "Finishing": 319,  # Finishing
    "Media": 320,  # Paper
    "Covers": 321,  # Cover
    "Quality": 176,  # Print Quality
    "Job": 331,  # Workflow
}
TITLE_TEXT = {
    "ZQMediaType": 116,  # Paper Type
    "ZQMediaWeight": 126,  # Paper Weight
    "ZQMediaColor": 127,  # Paper Color
    "ZQMediaPrepunched": 135,  # Pre-Punched
}
CHOICE_TEXT = {
    "False": 136,  # Off
    "None": 136,  # Off
    "True": 24,  # On
    "On": 24,  # On
    "FaceDown": 26,  # Face Down
    "FaceUp": 27,  # Face Up
    "Auto": 140,  # Auto
}
CUSTOM_TEXT = 518  # Custom
# The page size's offsets and orientation are filled by the print system and
# shown nowhere; they keep their names.
PARAM_TEXT = {"Width": 536, "Height": 537}
ALIASES = {"PageRegion": "PageSize"}

# libcups keeps at most 80 bytes of a text.
MAX_TEXT_BYTES = 80

# The PPD's own (English) texts must be 7-bit: the characters of the English
# texts that are not, written out.
ASCII_SPELLING = {"\u00b0": " degrees"}

BEGIN = "*% Translations: written by resources/tools/ppd-texts.py"
END = "*% End of translations"


def read_texts(language):
    texts = {}
    pattern = re.compile(r'^PDL_TEXT\((\d+), L"(.*)"\)\s*$')
    for line in (TEXTS / (language + ".def")).read_text(encoding="utf-8").splitlines():
        match = pattern.match(line)
        if match:
            texts[int(match.group(1))] = match.group(2)
    return texts


def read_descriptors():
    """The first descriptor of each PPD keyword: (title id, {choice: text id})."""
    features = {}
    current = None
    feature = re.compile(r'^PDL_FEATURE\((\w+), (PDL_NONE|"[^"]*"), (\w+), \d+\)')
    choice = re.compile(r'^\s*PDL_CHOICE\((\w+), (\w+), \w+, (PDL_NONE|"[^"]*")\)')
    for line in DESCRIPTORS.read_text(encoding="utf-8").splitlines():
        match = feature.match(line)
        if match:
            keyword = match.group(2)
            current = None
            if keyword != "PDL_NONE" and keyword.strip('"') not in features:
                title = match.group(3)
                current = {"title": None if title == "PDL_NO_TEXT" else int(title), "choices": {}}
                features[keyword.strip('"')] = current
            continue
        match = choice.match(line)
        if match and current is not None and match.group(3) != "PDL_NONE":
            name = match.group(3).strip('"')
            if name not in current["choices"] and match.group(2) != "PDL_NO_TEXT":
                current["choices"][name] = int(match.group(2))
    return features


class TextIds:
    def __init__(self):
        self.features = read_descriptors()

    def descriptor(self, keyword):
        return self.features.get(ALIASES.get(keyword, keyword))

    def title(self, keyword):
        found = self.descriptor(keyword)
        if found and found["title"] is not None:
            return found["title"]
        if keyword in TITLE_TEXT:
            return TITLE_TEXT[keyword]
        raise SystemExit("no text for the option " + keyword)

    def choice(self, keyword, name):
        found = self.descriptor(keyword)
        if found and name in found["choices"]:
            return found["choices"][name]
        if name in CHOICE_TEXT:
            return CHOICE_TEXT[name]
        raise SystemExit("no text for the choice %s %s" % (keyword, name))


def ppd_text(texts, text_id, what, ascii_only=False):
    """A text as a PPD translation string: trimmed, without a colon, short."""
    text = texts.get(text_id, "").strip()
    if ascii_only:
        for character, spelling in ASCII_SPELLING.items():
            text = text.replace(character, spelling)
        if not text.isascii():
            raise SystemExit("text %d is not 7-bit (%s): %r" % (text_id, what, text))
    if not text or ":" in text or len(text.encode("utf-8")) > MAX_TEXT_BYTES:
        raise SystemExit("text %d cannot stand in a PPD (%s): %r" % (text_id, what, text))
    return text


OPEN_GROUP = re.compile(r"^\*OpenGroup: (\w+)/.*$")
OPEN_UI = re.compile(r"^\*OpenUI \*(\w+)/[^:]*: (\w+)$")
CHOICE = re.compile(r'^\*(\w+) ([^/:\s]+)/[^:]*(: ".*)$')
CUSTOM = re.compile(r'^\*Custom(\w+) True(?:/[^:]*)?(: ".*)$')
PARAM = re.compile(r"^\*ParamCustom(\w+) (\w+)(?:/[^:]*)?(: .*)$")


def rewrite(lines, ids, english):
    """The lines with English texts, and what the translations need."""
    groups, options, customs = [], [], []
    choice_keywords = set()
    out = []
    for line in lines:
        match = OPEN_GROUP.match(line)
        if match:
            group = match.group(1)
            groups.append(group)
            line = "*OpenGroup: %s/%s" % (group, ppd_text(english, GROUP_TEXT[group], group, True))
        match = OPEN_UI.match(line)
        if match:
            keyword = match.group(1)
            options.append((keyword, []))
            choice_keywords.add(keyword)
            line = "*OpenUI *%s/%s: %s" % (keyword, ppd_text(english, ids.title(keyword), keyword, True), match.group(2))
        match = CHOICE.match(line)
        if match and match.group(1) in choice_keywords:
            keyword, name = match.group(1), match.group(2)
            text = ppd_text(english, ids.choice(keyword, name), keyword + " " + name, True)
            line = "*%s %s/%s%s" % (keyword, name, text, match.group(3))
            for option in options:
                if option[0] == keyword:
                    option[1].append(name)
        match = CUSTOM.match(line)
        if match:
            customs.append((match.group(1), []))
            line = "*Custom%s True/%s%s" % (match.group(1), ppd_text(english, CUSTOM_TEXT, "custom", True), match.group(2))
        match = PARAM.match(line)
        if match and customs and customs[-1][0] == match.group(1) and match.group(2) in PARAM_TEXT:
            customs[-1][1].append(match.group(2))
            text = ppd_text(english, PARAM_TEXT[match.group(2)], match.group(2), True)
            line = "*ParamCustom%s %s/%s%s" % (match.group(1), match.group(2), text, match.group(3))
        out.append(line)
    return out, groups, options, customs


def translations(ids, groups, options, customs):
    out = [BEGIN, '*cupsLanguages: "%s"' % " ".join(LANGUAGES)]
    for language in LANGUAGES:
        texts = read_texts(language)
        out.append("*% " + language)
        for group in groups:
            out.append('*%s.Translation %s/%s: ""' % (language, group, ppd_text(texts, GROUP_TEXT[group], group)))
        for keyword, choices in options:
            out.append('*%s.Translation %s/%s: ""' % (language, keyword, ppd_text(texts, ids.title(keyword), keyword)))
            for name in choices:
                text = ppd_text(texts, ids.choice(keyword, name), keyword + " " + name)
                out.append('*%s.%s %s/%s: ""' % (language, keyword, name, text))
        for keyword, params in customs:
            out.append('*%s.Custom%s True/%s: ""' % (language, keyword, ppd_text(texts, CUSTOM_TEXT, "custom")))
            for param in params:
                text = ppd_text(texts, PARAM_TEXT[param], param)
                out.append('*%s.ParamCustom%s %s/%s: ""' % (language, keyword, param, text))
    out.append(END)
    return out


def main():
    path = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else PPD
    # The file is ISO Latin-1 but for the translations, which are UTF-8.
    raw = path.read_bytes()
    begin = raw.find(BEGIN.encode("ascii"))
    end = raw.find(END.encode("ascii"))
    tail = b""
    if begin >= 0:
        tail = raw[end + len(END) + 1:] if end >= 0 else b""
        raw = raw[:begin]
    else:
        # The translations go before the closing comment of the file.
        closing = raw.rfind(b"*% End of")
        raw, tail = raw[:closing], raw[closing:]
    lines = raw.decode("latin-1").split("\n")
    ids = TextIds()
    english = read_texts("en")
    lines, groups, options, customs = rewrite(lines, ids, english)
    head = "\n".join(lines).rstrip("\n") + "\n\n"
    body = "\n".join(translations(ids, groups, options, customs)) + "\n"
    path.write_bytes(head.encode("latin-1") + body.encode("utf-8") + b"\n" + tail.lstrip(b"\n"))


if __name__ == "__main__":
    main()
