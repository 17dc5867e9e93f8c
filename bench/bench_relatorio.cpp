// The report engine at the size of a busy factory's people list: 20,000 blocks of seven lines,
// fed from code, with the page header, logo, bookmarks and "Página N de M". Times the whole
// document (target under 3 s) and the painting of its first page at 100 % (target under 300 ms).
#include "gerador/Medida.h"
#include "gerador/Previa.h"
#include "reports/Relatorio.h"
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

using namespace comum;

namespace {

// Lays out one block per person in its constructor and makes up the rows in FetchData, so no
// database time enters the figures. A control shows a value because the name passed to campo here
// matches one set with defineCampo there, so rename both together.
class RelPessoas : public Relatorio {
public:
    // The printed labels say 20,000 in fixed text, so they must change with this number.
    int total = 20000;

    RelPessoas() {
        Caption = "Relação de Clientes";
        // At 15 twips to the pixel the logo's box of 3402 by 1134 is 226.8 by 75.6 pixels, so the
        // image nearly matches its box at 100 %.
        QImage logo(227, 76, QImage::Format_RGB32);
        logo.fill(QColor(40, 90, 160));
        Secao& ph = cabecalhoPagina();
        ph.altura = 1305;
        ph.figura("Logomarca", {0, 0, 3402, 1134}).figura = logo;
        ph.caixa("Moldura", {4530, 0, 5385, 570}, QColor(224, 224, 224));
        Controle& titulo = ph.rotulo("NomeRelatorio", {4530, 100, 5385, 400}, "Relação de Clientes");
        titulo.fonte = {"Arial", 12, true};
        titulo.alinhamento = Alinhamento::Centro;
        ph.rotulo("DiaDaImpressao", {4530, 585, 5385, 250}, "Impresso: segunda-feira, 31 de agosto de 2009")
            .alinhamento = Alinhamento::Centro;

        Secao& d = detalhe();
        d.altura = 2235;
        // The three arrays run in parallel, one entry for each row of the block. The last row ends
        // at 1843 + 250 = 2093, which leaves room for the separator at 2200 within the height of
        // 2235.
        const double topos[] = {142, 425, 709, 992, 1276, 1559, 1843};
        const char* rotulos[] = {"Nome", "CNPJ/CPF", "Telefone", "Endereço", "Bairro", "C.E.P.", "Estado"};
        const char* campos[] = {"Nome", "CGC", "Fone", "EndCom", "BairroCom", "CepCom", "EstadoCom"};
        for (int i = 0; i < 7; ++i) {
            d.rotulo(QString("R%1").arg(i), {0, topos[i], 1100, 250}, rotulos[i]).fonte.negrito = true;
            // Wide fields end at 1134 + 8787 = 9921, the right end of the separator. The others
            // end at 1134 + 3968 = 5102, so they leave room for a second pair on the same row.
            const bool largo = i == 0 || i == 3 || i == 4;
            d.campo(campos[i], {1134, topos[i], largo ? 8787.0 : 3968.0, 250}, campos[i]);
        }
        // The right-hand fields share the tops of rows 1, 2, 5 and 6, and each ends at 9921, for
        // example 7087 + 2834.
        d.rotulo("RIE", {5953, 425, 1100, 250}, "I.E./RG");
        d.campo("IE", {7087, 425, 2834, 250}, "IE");
        d.rotulo("RFax", {5953, 709, 1100, 250}, "Fax/Celular");
        d.campo("Fax", {7087, 709, 2834, 250}, "Fax");
        d.rotulo("RCidade", {5102, 1559, 1100, 250}, "Cidade");
        d.campo("Cidade", {6236, 1559, 3685, 250}, "Cidade");
        d.rotulo("RContato", {5102, 1843, 1100, 250}, "Contato");
        d.campo("ContatoCom", {6236, 1843, 3685, 250}, "ContatoCom");
        d.linha("Separador", 0, 2200, 9921, 2200);

        Secao& pf = rodapePagina();
        pf.altura = 400;
        pf.rotulo("Pagina", {7909, 0, 900, 280}, "Página");
        pf.numeroPagina("Np", {8816, 0, 450, 280});
        pf.rotulo("De", {9269, 0, 250, 280}, "de");
        pf.totalPaginas("Pc", {9550, 0, 500, 280});
    }

protected:
    // The end is reported by the call after the last row: with 20,000 rows, call 20,001 sets eof
    // and no fields.
    void FetchData(bool& eof) override {
        if (lidas_ >= total) {
            eof = true;
            return;
        }
        const int n = ++lidas_;
        defineCampo("Nome", QString("Cliente %1 Pré-Moldados e Construções Ltda").arg(n));
        // Zero padding keeps the width fixed: row 7 gives 12.345.007/0001-07 and row 1234 gives
        // 12.345.234/0001-34.
        defineCampo("CGC",
                    QString("12.345.%1/0001-%2").arg(n % 1000, 3, 10, QChar('0')).arg(n % 100, 2, 10, QChar('0')));
        // Each third row has a null here, so blocks with an empty field are measured too.
        defineCampo("IE", n % 3 ? QVariant(QString("123.456.789.%1").arg(n % 1000)) : QVariant());
        defineCampo("Fone", "(011) 3456-7890");
        defineCampo("Fax", "(011) 99876-5432");
        defineCampo("EndCom", QString("Rua das Indústrias, %1").arg(n));
        defineCampo("BairroCom", "Distrito Industrial");
        defineCampo("CepCom", "13.000-000");
        defineCampo("EstadoCom", "SP");
        defineCampo("Cidade", "Campinas");
        defineCampo("ContatoCom", "Maria");
        eof = false;
    }
    // Relies on FetchData having set Nome for the block. The section test keeps headers and
    // footers from adding bookmarks of their own.
    void BeforePrint(Secao& s) override {
        if (s.tipo() == TipoSecao::Detalhe) adicionaMarcador(campo("Nome").toString());
    }

private:
    // Nothing here sets it back to zero, so a used report has no rows left; the preview below is
    // given a new object for that reason.
    int lidas_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which reads the variable when it is built. A platform already
    // chosen by the caller is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);

    RelPessoas rel;
    QElapsedTimer t;
    t.start();
    const Documento doc = rel.gera();
    const double msDocumento = bench::Ms(t);

    // The preview at 100 %: 15 twips to the screen pixel.
    QImage pagina(qRound(doc.tamanho().width() / 15), qRound(doc.tamanho().height() / 15), QImage::Format_ARGB32);
    // Restarted after the image is allocated, so the time covers filling the background and
    // painting, not the allocation.
    t.restart();
    pagina.fill(Qt::white);
    {
        // The inner block destroys the painter, which ends the painting before the time is read
        // and the image is saved.
        QPainter p(&pagina);
        doc.desenha(p, 0, QRectF(QPointF(), QSizeF(pagina.size())));
    }
    const double msPagina = bench::Ms(t);
    if (argc > 1) // a file name: the painted page, to look at
        pagina.save(QString::fromLocal8Bit(argv[1]));

    std::printf("  report: %d blocks, %d pages, %lld bookmarks\n", rel.total, doc.paginas(),
                static_cast<long long>(doc.marcadores().size()));
    bench::Mostra({.nome = "people list report of 20,000 blocks, whole document", .valor = msDocumento, .alvo = 3000});
    bench::Mostra({.nome = "its first page painted at 100 %", .valor = msPagina, .alvo = 300});
    // The same report in the preview, printed to PDF through it.
    bench::MostraPrevia(QStringLiteral("people list report of 20,000 blocks"),
                        bench::MedePrevia([] { return std::make_unique<RelPessoas>(); }), 300);
    // Tested last, so the figures are printed even after a failure, and the exit code still tells
    // the caller.
    if (rel.falhou()) {
        std::fprintf(stderr, "bench_relatorio: the report failed\n");
        return 1;
    }
    return 0;
}
