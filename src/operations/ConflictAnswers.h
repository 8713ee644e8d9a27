#pragma once

#include "views/ConfirmForRestDlg.h"

#include <optional>
#include <string>

namespace desktop {
class Desktop;
}

namespace operations {

// The overwrite answers of one command (OptionMask's kAnswerForRest): each conflict is asked about until
// an answer ticked "Do the same for the rest of this command" decides the later ones. YES replaces, NO
// skips the file (the command goes on), "Only if newer" replaces only a file older than the new one.
class ConflictAnswers {
public:
    using FileFacts = views::CConfirmForRestDlg::FileFacts;

    // `datesKept`: whether the dates compared are the files' own (OptionMask's kKeepDates); without them
    // "Only if newer" is greyed.
    explicit ConflictAnswers(bool datesKept) : datesKept_(datesKept) {}

    // Whether the new file is to replace the existing one at `path`.
    bool replaces(desktop::Desktop& desktop, const std::u16string& path, const FileFacts& existing,
                  const FileFacts& incoming, win::HWND parent = nullptr);

private:
    enum class Answer { replace, skip, replaceIfNewer };

    static bool applies(Answer answer, const FileFacts& existing, const FileFacts& incoming);

    bool datesKept_;
    std::optional<Answer> rest_;
};

} // namespace operations
