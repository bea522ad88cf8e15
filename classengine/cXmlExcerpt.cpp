// The start of a node's written text, written no further than it is shown:
// the same text as the writer's (cXml.cpp Writing), cut at a count of
// characters.
#include "classengine/cXml.h"

namespace orvex {

namespace {

// Appends up to Room more characters to Out; the first piece that does not
// fit is cut there, and everything after it is left out.
class ExcerptWriter {
public:
    ExcerptWriter(cStr* out, int room) : Out(out), Room(room > 0 ? room : 0), Cut(false) {}

    bool IsCut() const { return Cut; }

    // The node as the writer puts it at depth; false once the room is full
    // and more text was left out.
    bool Node(const cXml& node, int depth) {
        bool children = node.SubQuotes.Count() > 0;
        if (!Blanks(depth) || !Text("<", 1) || !Text(node.Name) || !Text(">", 1)) return false;
        if (children && !Text("\n", 1)) return false;
        if (node.Body.Length > 0) {
            if (children && !Blanks(depth + 1)) return false;
            if (!Escaped(node.Body)) return false;
            if (children && !Text("\n", 1)) return false;
        }
        if (children) {
            for (int i = 0; i < node.SubQuotes.Count(); i++)
                if (!Node(*node.SubQuotes[i], depth + 1)) return false;
            // The closing tag of a node with children, on its own line at its depth.
            if (!Blanks(depth)) return false;
        }
        return Text("</", 2) && Text(node.Name) && Text(">\n", 2);
    }

private:
    cStr* Out;
    int Room;
    bool Cut;

    bool Text(const char* text, int count) {
        if (count <= 0) return true;
        int fits = count <= Room ? count : Room;
        Out->Append(text, 0, fits);
        Room -= fits;
        if (fits < count) Cut = true;
        return !Cut;
    }
    bool Text(const cStr& text) { return Text(text.Ptr(), text.Length); }

    bool Blanks(int count) {
        if (count <= 0) return true;
        int fits = count <= Room ? count : Room;
        Out->Append(' ', fits);
        Room -= fits;
        if (fits < count) Cut = true;
        return !Cut;
    }

    // '<' and '>' become "&lt" and "&gt", as the writer escapes them. A run
    // is looked at no further than one character past the room.
    bool Escaped(const cStr& text) {
        const char* p = text.Ptr();
        const char* end = p + text.Length;
        while (p < end) {
            const char* stop = end - p > Room ? p + Room + 1 : end;
            const char* run = p;
            while (p < stop && *p != '<' && *p != '>') p++;
            if (!Text(run, int(p - run))) return false;
            if (p == end) break;
            if (!Text(*p == '<' ? "&lt" : "&gt", 3)) return false;
            p++;
        }
        return true;
    }
};

}  // namespace

bool cXml::PutExcerptIntoString(cStr* out, int count) const {
    ExcerptWriter writer(out, count);
    writer.Node(*this, 0);
    return writer.IsCut();
}

}  // namespace orvex
