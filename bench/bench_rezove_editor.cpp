// The document editor of the sales program opened on an order of a busy factory's database: the
// window made, its load (currency words, field lists, the order template read: every field and a
// dozen paragraphs three times over, some six pages; named after the sale) and its first showing
// with the page laid out and painted.
//   bench_rezove_editor [database file]   (a copy of the kept generated database when not given)
#include "core/BancoDados.h"
#include "core/Caminhos.h"
#include "core/Programa.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "reports/ArquivoDocumento.h"
#include "reports/Mesclagem.h"
#include "reports/PaginasTexto.h"
#include "ui/Editor.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>
#include <vector>

using bench::Mostra;

namespace {

// A long letter with every field of the six lists three times over, as a template made in the editor.
void GravaModelo(const QString& caminho) {
    QTextDocument doc;
    vendas::PreparaDocumento(doc);
    QTextCursor c(&doc);
    for (int pagina = 0; pagina < 3; ++pagina) {
        for (const vendas::ListaCampos& lista : vendas::ListasDeCampos())
            for (const QString& campo : lista.campos) {
                c.insertText(campo + QStringLiteral(": [") + campo + QStringLiteral("]"));
                c.insertBlock();
            }
        for (int i = 0; i < 12; ++i) {
            c.insertText(QStringLiteral("Conforme solicitado, apresentamos nossa proposta para o fornecimento dos "
                                        "pré-moldados da obra [Endereço Obra], com entrega em [Prazo de Entrega]."));
            c.insertBlock();
        }
    }
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    const vendas::ResultadoArquivo r = vendas::GravandoArquivo(doc, caminho);
    if (!r) throw comum::ErroBanco(3000, r.mensagem);
}

} // namespace

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv);
    try {
        ambiente.abre(QStringLiteral("Rezove"));
        comum::BancoDados& banco = *comum::programa().banco;
        GravaModelo(
            comum::ResolveCaminho(comum::programa().pastaDados, QStringLiteral("Dados\\Modelos\\ModeloVenda.txm")));
        // The number as the sales window's mask "&&&-####" shows it.
        const QString guardado =
            banco.valor("SELECT NumeroDocumento FROM Venda WHERE Venda <> 0 ORDER BY Codigo DESC LIMIT 1").toString();
        const QString numero = guardado.left(3) + QLatin1Char('-') + guardado.mid(3);

        vendas::OrigemEditor origem;
        origem.ModoPedido = true;
        origem.NumeroDocumento = numero;
        origem.TemRegistros = true;
        origem.geometria = QRect(0, 0, 1000, 720);
        std::vector<double> tempos;
        int paginas = 0;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            vendas::Editor editor(origem, banco);
            if (!editor.Carrega()) throw comum::ErroBanco(3000, QStringLiteral("the editor did not load"));
            editor.show();
            QApplication::processEvents();
            tempos.push_back(bench::Ms(t));
            paginas = vendas::ContaPaginas(*editor.Documento());
            if (editor.ArquivoDocumento != vendas::Editor::NomeSeguro(numero) + QStringLiteral(".ped"))
                throw comum::ErroBanco(3000, QStringLiteral("the document was not named after the sale"));
            editor.TextoAlterado = false;
            editor.close();
        }
        Mostra(
            {.nome = "document editor opened on an order with its template of every field, three times (median of 5)",
             .valor = bench::Mediana(tempos),
             .alvo = 500});
        std::printf("  order %s, template of %d pages\n", qPrintable(numero), paginas);
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_rezove_editor: %s\n", e.what());
        return 1;
    }
    return 0;
}
