/*
 * Reads a save document in one pass, without a JSON tree for the whole text. The parser calls the
 * builder for each name, value and bracket; a name decides what the next value is (next_), and the
 * stack of open containers (frames_) decides how the next name is understood. Values go into the
 * current record as they arrive, and only arrays and objects inside "data" are first put together
 * as JSON. A wrong shape, bad syntax or too deep nesting ends the parse with a DocumentError.
 */
#include "save/document/document_format.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace EntitySaveSystem {
namespace {

using Json = nlohmann::ordered_json;

// Builds the document straight from nlohmann's parser events. Going through an
// ordered_json DOM first would cost a linear search per member (its object is a vector), so a
// document of n records would take O(n²) to read; here records go into the document's hashed
// dictionary as they arrive. Nested values inside "data" are still built as ordered_json.
// Duplicate member names behave as in nlohmann's DOM: the last value, in the first one's place.
class DocumentBuilder {
  public:
    // Called once, after the parse. The result is nullptr when no top-level object was opened, as
    // for the text null.
    std::unique_ptr<SaveData> Take() { return std::move(document_); }

    bool null() { return Scalar(nullptr, "null"); }
    bool boolean(bool value) { return Scalar(value, "a boolean"); }
    bool number_integer(std::int64_t value) { return Scalar(value, "a number"); }
    // Integers without a minus sign arrive here, small ones too. They become signed so that 5 and
    // -5 end up in the same kind of slot; only values from 9223372036854775808 up stay JSON.
    bool number_unsigned(std::uint64_t value) {
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return Scalar(static_cast<std::int64_t>(value), "a number");
        }
        return Scalar(Json(value), "a number");  // written back as it was read
    }
    bool number_float(double value, const std::string&) { return Scalar(value, "a number"); }
    bool string(std::string& value) { return Scalar(std::move(value), "a string"); }
    bool binary(Json::binary_t&) { return true; }  // JSON text has none

    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    // Only sets up what the following value will be; nothing is stored until that value arrives.
    // The same name means different things by depth: "data" is special directly in a record, but
    // an ordinary key inside "data" itself.
    bool key(std::string& name) {
        switch (frames_.back()) {
            case Frame::Top:
                next_ = name == "entities" ? Slot::Entities : Slot::Ignored;
                break;
            case Frame::Entities:
                id_ = std::move(name);
                next_ = Slot::Record;
                break;
            case Frame::Record:
                next_ = name == "data" ? Slot::Data : Slot::Ignored;
                break;
            case Frame::Data:
                key_ = std::move(name);
                next_ = Slot::Value;
                break;
            case Frame::Nested:
                nestedKey_ = std::move(name);
                next_ = Slot::Nested;
                break;
            // next_ stays Ignored, so whatever follows inside the skipped container is dropped as
            // well.
            case Frame::Skipped:
                break;
        }
        return true;
    }

    // Throwing leaves the parser at once, so a half-built document is never handed out.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        throw DocumentError(std::string("save document: ") + error.what());
    }

  private:
    // What the next value is, decided by the member name before it.
    enum class Slot { Root, Ignored, Entities, Record, Data, Value, Nested };
    // The containers open around the parser's position.
    enum class Frame { Top, Entities, Record, Data, Nested, Skipped };

    // Deeper values would make writing them back recurse without bound.
    static constexpr size_t kMaxDepth = 256;

    [[noreturn]] void ThrowShape(const char* what) const {
        std::string where;
        switch (next_) {
            case Slot::Root:
                where = "the text";
                break;
            case Slot::Entities:
                where = "\"entities\"";
                break;
            case Slot::Record:
                where = "the record \"" + id_ + "\"";
                break;
            // Only "data" is left here: ignored, plain and nested values accept every type and do
            // not get this far.
            default:
                where = "\"data\" of the record \"" + id_ + "\"";
                break;
        }
        throw DocumentError("save document: " + where + " is " + what + ", not an object");
    }

    bool InSkipped() const { return !frames_.empty() && frames_.back() == Frame::Skipped; }

    // Takes every value that is not a container. `type` is only the wording for the error message.
    bool Scalar(SavedValue value, const char* type) {
        if (InSkipped()) return true;
        switch (next_) {
            case Slot::Ignored:
                return true;
            case Slot::Value:
                record_->data.Set(key_, std::move(value));
                return true;
            case Slot::Nested:
                Insert(ToJson(std::move(value)));
                return true;
            default:
                break;
        }
        // What remains are the places that need an object, where null is the one scalar allowed
        // and stands for empty.
        if (!std::holds_alternative<std::nullptr_t>(value)) ThrowShape(type);
        switch (next_) {
            case Slot::Entities:
                // Clearing matters when "entities" occurs twice: a later null must also remove the
                // records read from the earlier one.
                document_->entities.clear();
                break;
            case Slot::Record:
                document_->entities.Set(id_, nullptr);
                break;
            case Slot::Data:
                record_->data.clear();
                break;
            default:
                break;  // the literal null as the whole text: no document
        }
        return true;
    }

    bool Open(bool object) {
        // Every open container counts, skipped ones too. The top object, "entities", the record
        // and "data" take four of the 256 places, so a value inside "data" may be 252 containers
        // deep.
        if (frames_.size() >= kMaxDepth) {
            throw DocumentError("save document: values are nested too deeply");
        }
        if (InSkipped() || next_ == Slot::Ignored) {
            frames_.push_back(Frame::Skipped);
            return true;
        }
        // A container directly under a key of "data" starts a new JSON value in nestedRoot_; a
        // deeper one is inserted into the container around it.
        if (next_ == Slot::Value || next_ == Slot::Nested) {
            Json container = object ? Json::object() : Json::array();
            if (next_ == Slot::Value) {
                nestedRoot_ = std::move(container);
                nested_.push_back(&nestedRoot_);
            } else {
                nested_.push_back(Insert(std::move(container)));
            }
            frames_.push_back(Frame::Nested);
            // Needed for arrays, whose items have no name before them that would set it.
            next_ = Slot::Nested;
            return true;
        }
        if (!object) ThrowShape("an array");
        switch (next_) {
            case Slot::Root:
                document_ = std::make_unique<SaveData>();
                frames_.push_back(Frame::Top);
                break;
            case Slot::Entities:
                document_->entities.clear();
                frames_.push_back(Frame::Entities);
                break;
            case Slot::Record:
                record_ = std::make_shared<SavedEntityData>();
                // The record joins the document while still empty and is filled through record_,
                // which shares it. A repeated id gets a fresh record here, so nothing of the
                // earlier one is mixed in.
                document_->entities.Set(id_, record_);
                frames_.push_back(Frame::Record);
                break;
            case Slot::Data:
                record_->data.clear();
                frames_.push_back(Frame::Data);
                break;
            default:
                break;
        }
        return true;
    }

    bool Close() {
        Frame closed = frames_.back();
        frames_.pop_back();
        if (closed == Frame::Nested) {
            nested_.pop_back();
            // The outermost container has closed, so the value is complete and moves into the
            // record. For "pos":{"x":[1,2]} this happens at the last brace, not at the bracket.
            if (nested_.empty()) record_->data.Set(key_, std::move(nestedRoot_));
        }
        return true;
    }

    // Returns where the value now lies, so that Open can go on filling it. The pointers in nested_
    // stay valid because a container gets no new members while one of its children is open.
    Json* Insert(Json value) {
        Json& container = *nested_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        // A repeated name finds its existing member, and the assignment replaces the value in
        // place.
        Json& slot = container[nestedKey_];
        slot = std::move(value);
        return &slot;
    }

    static Json ToJson(SavedValue value) {
        // Parentheses, not braces: nlohmann can take Json{x} for a list and wrap a held JSON value
        // in an array.
        return std::visit([](auto&& held) { return Json(std::move(held)); }, std::move(value));
    }

    std::unique_ptr<SaveData> document_;
    std::vector<Frame> frames_;
    Slot next_ = Slot::Root;
    std::string id_;
    // Kept apart from nestedKey_, because the key in "data" is needed again when its nested value
    // closes, after the inner names have passed.
    std::string key_;
    std::shared_ptr<SavedEntityData> record_;
    Json nestedRoot_;
    std::vector<Json*> nested_;  // the open containers of the nested value, innermost last
    std::string nestedKey_;
};

}  // namespace

std::unique_ptr<SaveData> ReadDocument(std::string_view text) {
    if (text.empty()) return nullptr;
    DocumentBuilder builder;
    // The returned flag is not needed: the builder's handlers either return true or throw.
    Json::sax_parse(text, &builder);
    return builder.Take();
}

}  // namespace EntitySaveSystem
