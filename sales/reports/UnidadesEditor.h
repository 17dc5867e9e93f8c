#pragma once
// The document editor's measures and paragraph settings: twips and the dialogs' unit, the page
// record of the document files and the page dialog, the path splitting of the editor's caption,
// the seven paragraph presets and the paragraph frame lines.
//
// The text engine (QTextDocument) lays documents out in units of 1/96 inch, 15 twips each; the
// conversions below are the one place that knows it.
#include <QByteArray>
#include <QString>
#include <QTextFormat>
#include <functional>
#include <optional>

class QTextCursor;
class QTextBlockFormat;

namespace vendas {

constexpr double TwipsPorUnidadeTexto = 15.0;
inline double TwipsParaUnidades(double twips) {
    return twips / TwipsPorUnidadeTexto;
}
inline double UnidadesParaTwips(double unidades) {
    return unidades * TwipsPorUnidadeTexto;
}
// Centimetres to twips as the presets compute them (× 1440 / 2,54, not rounded).
inline double CmParaTwips(double cm) {
    return cm * 1440.0 / 2.54;
}

// The unit of the editor's dialogs: 1 inch (1440 twips, "inch"), 2 centimetre (567 twips, "cm").
enum UnidadeDlg : short { Polegada = 1, Centimetro = 2 };
// The program-wide dialog unit; the editor sets it to 2 when it loads.
short& UnidadeDialogo();
// "inch" or "cm".
QString RotuloUnidade(short unidade = UnidadeDialogo());

// Turns the first comma into a point (in the caller's text) and reads the leading number; 0 when
// the text has none.
double LeDecimal(QString& texto);
// The typed measure in twips, halves to the even neighbour (2,5 cm gives 1418). An unknown unit
// shows "Internal Error in DlgString2Twips()" and gives 0.
qint32 DlgString2Twips(QString texto, short unidade = UnidadeDialogo());
// Twips as the dialogs show them, "###0.00" with the Brazilian comma (16837 gives "29,69").
QString Twips2DlgString(float twips, short unidade = UnidadeDialogo());

// The 26-byte page record of the document files and of the page dialog.
struct RegistroPagina {
    qint32 PageMarginL = 1700;
    qint32 PageMarginT = 1440;
    qint32 PageMarginR = 1440;
    qint32 PageMarginB = 1440;
    qint32 PageHeight = 16837;
    qint32 PageWidth = 11906;
    qint16 TamanhoPapel = 0; // paper list position; the files always write 0

    static constexpr int Tamanho = 26;
    // Little-endian, in the order above.
    QByteArray bytes() const;
    // Empty when fewer than 26 bytes are given.
    static std::optional<RegistroPagina> DeBytes(const QByteArray& bytes);
    bool operator==(const RegistroPagina&) const = default;
};

// A4 with the editor's defaults: 11906 × 16837, left margin 1700, the others 1440.
inline RegistroPagina PaginaPadrao() {
    return {};
}
// The program-wide record that the page command hands to the page dialog.
RegistroPagina& RegistroDaPagina();

// The page command: the area's six measures into RegistroDaPagina(), the page dialog (which
// edits the record when confirmed), then the record's six measures back into the area, also
// after a cancel. The paper position of the area is kept.
void FormatandoPagina(RegistroPagina& daArea, const std::function<void(RegistroPagina&)>& dialogoPagina);

// Trims caminho in place; gives the path inside "[...]" when there is one (the editor's caption),
// else the whole path, and sets ArquivoDocumento (the part after the last "\" or "/", trimmed)
// and NomeDocumento (ArquivoDocumento before its first ".", or the whole result).
QString SeparaNomeArquivo(QString& caminho, QString& NomeDocumento, QString& ArquivoDocumento);

// Where a paragraph's first line starts, from the page's left margin (layout units). The text
// engine measures tab stops from there; the presets, RTF and the frame's tab lines from the margin.
double InicioPrimeiraLinha(const QTextBlockFormat& formato);

// Paragraph presets: each clears the tab stops of the cursor's paragraphs and sets its own
// (decimal stops align on the comma), at the preset's distances from the page's left margin
// whatever the paragraph's indents at the time. FormatoPadrao also gives the cursor's text (the selection,
// or what is typed next) size 12 in black.
void FormatoPadrao(QTextCursor& cursor);
void TabulacaoQde(QTextCursor& cursor);
void TabulacaoCabecalho(QTextCursor& cursor);
void TabulacaoPesos(QTextCursor& cursor);
void TabulacaoPrecos(QTextCursor& cursor);
void TabulacaoTotal(QTextCursor& cursor);
void TabulacaoParcelas(QTextCursor& cursor);

// Paragraph frame lines, kept in the block format and drawn by the page renderer.
enum PropriedadeContorno {
    ContornoValor = QTextFormat::UserProperty + 0x4C00, // bits below
    ContornoEspessura,                                  // line width, twips
    ContornoDistancia,                                  // distance between line and text, twips
    // The room the frame added above and below the paragraph (its margins), twips, so that a
    // frame changed or removed gives it back.
    ContornoAcrescimoTopo,
    ContornoAcrescimoBase,
};
enum BitsContorno {
    ContornoEsquerda = 1,
    ContornoDireita = 2,
    ContornoTopo = 4,
    ContornoBase = 8,
    ContornoTabulador = 16,
    ContornoSimples = 32, // written by the dialog only: asks for single lines
    ContornoDuplo = 64,
    ContornoConectado = 128,
};
struct Contorno {
    int valor = 0;      // bits 1..128 as the dialog reads them
    int espessura = -1; // twips; -1 when the paragraphs differ
    int distancia = -1; // twips; -1 when the paragraphs differ
};
// The frame of the cursor's paragraphs (the first one's value; width and distance -1 when they
// differ, 0 and 0 when no paragraph has a frame).
Contorno ContornoDoParagrafo(const QTextCursor& cursor);
Contorno ContornoDoBloco(const QTextBlockFormat& formato);
// The dialog's write: the low byte switches attributes on (32 single, 64 double lines), the high
// byte (bit × 256) switches sides off; a width or distance below 0 leaves that value as it is.
// A top or bottom line makes room for itself and its distance in the paragraph's margins.
void AplicaContorno(QTextCursor& cursor, int valorDialogo, int espessura, int distancia);

} // namespace vendas
