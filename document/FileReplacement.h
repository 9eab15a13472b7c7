// How a save replaces a file without losing it: a new file is written where it goes; an
// existing one is written to a temporary file in its folder that two renames put in its
// place; or, when asked, it is written in place after a safety copy that restores it when the
// write fails (the old text held in memory where no copy can be made). A backup takes its name
// only once it is whole, replacing the earlier one in one rename. Every step goes through the
// file-system seam.
#pragma once

#include "base/FileSystem.h"

#include <string>
#include <vector>

class TxFileReplacement {
public:
    struct Options {
        bool keepBackup = false;   // the old text stays as path + ".bak"
        bool writeInPlace = false; // no temporary file: the file itself is written
        bool locked = false;       // the read-only attribute of the file is the program's own
    };

    // Decides the target for path. False with Failure() set when the save cannot start.
    bool Begin(const std::string& path, const Options& options);

    // The file to write.
    const std::string& Target() const { return target_; }

    // Puts the written target in place. False with Failure() set when the file on disk is
    // still the old one (or, when even that failed, both files are named in Failure()).
    bool Commit();

    // The write failed: the file is left as it was and no file of this save remains.
    // targetOpened says whether the target may have been changed.
    void Abort(bool targetOpened);

    // Whether Abort wrote the old text back itself, which gave the file a new write time.
    bool Rewrote() const { return rewrote_; }

    // The text that follows the file's name in the message of a failure.
    const std::string& Failure() const { return failure_; }

    // Copies in path's folder that an in-place save broken off may have left of the file's
    // earlier text: temporary files older than the file itself, which such a save rewrote.
    static std::vector<std::string> LeftoverCopies(const std::string& path);

    // The names a replaced file takes for the time of the save.
    static constexpr const char* kBackupSuffix = ".bak";
    static constexpr const char* kOldSuffix = ".$";
    static constexpr const char* kTempPrefix = "$TX";

private:
    enum class Mode { kNewFile, kTemporary, kInPlace };

    bool Fail(const char* text);
    bool CreateTemporary(std::string& out);
    // False with no failure when the temporary file could not take the file's permissions; it
    // is kept for the safety copy then.
    bool BeginTemporary(const os::FileStatus& status);
    bool BeginInPlace(const os::FileStatus& status);
    // Copies the file to a temporary file beside it (the one made already, if any). False, with
    // no copy left, when the copy could not be made whole.
    bool MakeSafetyCopy();
    // Renames a whole copy of the file's old text onto the backup's name.
    bool TakeBackupName(const std::string& whole);

    Mode mode_ = Mode::kNewFile;
    Options options_;
    std::string path_;
    std::string target_;
    std::string safetyCopy_;  // in place: the copy of the old file, the backup once the save is whole
    std::string heldText_;    // in place without a copy: the old file's bytes
    bool holdsText_ = false;
    bool rewrote_ = false;
    bool relock_ = false;     // in place: the read-only attribute goes back after the write
    std::string failure_;
};
