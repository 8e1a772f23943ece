#include "game/core/CsvReader.h"

#include <string>

namespace {

class Parser {
public:
    std::vector<CsvReader::Record> Run(std::string_view text, std::string* error) {
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c == '\r') continue;
            if (c == '\n') ++line_;
            if (quoted_)
                i = Quoted(text, i);
            else
                Plain(c);
        }
        if (quoted_) {
            // The rest of the text would be one field: the record it opened is dropped.
            if (error)
                *error = "line " + std::to_string(quoteLine_) + ": a quoted field is never closed; the table ends before it";
            return std::move(records_);
        }
        if (!field_.empty()) EndRecord();
        return std::move(records_);
    }

private:
    void Plain(char c) {
        if (c == ',') {
            EndField();
        } else if (c == '\n') {
            EndRecord();
        } else if (c == '"') {
            quoted_ = true;
            quoteLine_ = line_;
        } else {
            field_ += c;
        }
    }

    // Returns the index of the last character it consumed.
    size_t Quoted(std::string_view text, size_t i) {
        if (text[i] != '"') {
            field_ += text[i];
            return i;
        }
        size_t next = NextKept(text, i + 1);
        if (next < text.size() && text[next] == '"') {
            field_ += '"';
            return next;
        }
        quoted_ = false;
        return i;
    }

    // The next index that is not a carriage return.
    static size_t NextKept(std::string_view text, size_t i) {
        while (i < text.size() && text[i] == '\r') ++i;
        return i;
    }

    void EndField() {
        record_.push_back(std::move(field_));
        field_.clear();
    }
    void EndRecord() {
        EndField();
        records_.push_back(std::move(record_));
        record_.clear();
    }

    std::vector<CsvReader::Record> records_;
    CsvReader::Record record_;
    std::string field_;
    bool quoted_ = false;
    size_t line_ = 1;       // of the character being read
    size_t quoteLine_ = 0;  // where the open quote began
};

}  // namespace

std::vector<CsvReader::Record> CsvReader::Parse(std::string_view text, std::string* error) {
    if (error) error->clear();
    return Parser().Run(text, error);
}
