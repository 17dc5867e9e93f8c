// The printed order form on a busy factory's database: an order of the sales window given 60 items
// of the catalogue, its form page set laid out (several pages: the product table continues), from
// the screen's state and the catalogue look-ups to the finished document, and the same layout from
// plain values alone, and its first page drawn as the viewer shows it.
//   bench_rezove_formulario [database file]   (a copy of the kept generated database when not given)
// FORMULARIO_PDF=<file> also writes the form as a PDF file, to look at.
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "reports/ImprimindoPedido.h"
#include "ui/BarraComandos.h"
#include "ui/ImpPedido.h"
#include "ui/ListaLinhas.h"
#include "ui/VendForm.h"
#include "ui/VisualizaVisor.h"
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <cstdio>
#include <memory>
#include <vector>

using bench::Mediana;
using bench::Mostra;
using bench::Ms;

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv); // every question answered by its default button
    try {
        ambiente.abre(QStringLiteral("Rezove"));
        comum::BancoDados& banco = *comum::programa().banco;
        std::printf("  products: %d\n", banco.valor("SELECT COUNT(*) FROM Produtos").toInt());

        auto janela = std::make_unique<vendas::VendForm>();
        if (!janela->Carrega()) throw comum::ErroBanco(3000, QStringLiteral("the sales window did not load"));
        janela->Ativando();
        janela->Menu()->Acao(QStringLiteral("ID_Pedidos"))->trigger();

        // 60 items of the catalogue, spread over it, on the order shown.
        comum::ListaLinhas* lista = janela->ListaProd();
        lista->Limpa();
        QSqlQuery q = banco.consulta(QStringLiteral(
            "SELECT Produtos.NomeProduto, Linhas.NomeLinha FROM Linhas INNER JOIN Produtos ON Linhas.CodigoLinha = "
            "Produtos.CodigoLinha ORDER BY Produtos.CodigoProduto"));
        int n = 0;
        while (q.next() && lista->ListCount() < 60)
            if (n++ % 37 == 0)
                lista->InsertRow(QStringLiteral("%1\tm2\t%2\t1.234,50\t5\t0\t\t0\tProduto\t%3\t%4")
                                     .arg(q.value(0).toString())
                                     .arg(lista->ListCount() + 1)
                                     .arg(q.value(1).toString())
                                     .arg(lista->ListCount() + 1));
        q.finish();
        std::printf("  items on the order: %d\n", lista->ListCount());

        vendas::ImpPedido formulario(*janela);
        std::vector<double> completo;
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer t;
            t.start();
            formulario.Imprimindo();
            completo.push_back(Ms(t));
        }
        const comum::Documento* d = formulario.Papel()->documento();
        if (!d) throw comum::ErroBanco(3000, QStringLiteral("the form was not laid out"));
        std::printf("  form pages: %d\n", d->paginas());
        Mostra({.nome = "printed form of a 60-item order laid out, screen and catalogue read (median of 7)",
                .valor = Mediana(completo),
                .alvo = 200});

        vendas::DadosFormulario dados;
        dados.empresa = formulario.Empresa;
        dados.cliente = formulario.Cliente;
        dados.moedas = formulario.Moedas;
        dados.venda = vendas::VendaDoFormulario(*janela);
        dados.catalogo = vendas::CatalogoDoBanco(banco);
        std::vector<double> so;
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer t;
            t.start();
            const comum::Documento doc = vendas::ImprimindoPedido(dados);
            so.push_back(Ms(t));
        }
        Mostra({.nome = "printed form of a 60-item order laid out from plain values (median of 7)",
                .valor = Mediana(so),
                .alvo = 150});

        // One page as the viewer shows it at the window's 80 %.
        const double escala = 0.8 / 15;
        std::vector<double> pagina;
        for (int i = 0; i < 7; ++i) {
            QImage imagem(int(d->tamanho().width() * escala) + 1, int(d->tamanho().height() * escala) + 1,
                          QImage::Format_RGB32);
            imagem.fill(Qt::white);
            QElapsedTimer t;
            t.start();
            QPainter pintor(&imagem);
            pintor.setRenderHint(QPainter::Antialiasing);
            d->desenha(pintor, 0, QRectF(0, 0, imagem.width(), imagem.height()));
            pintor.end();
            pagina.push_back(Ms(t));
        }
        Mostra({.nome = "first page of the printed form drawn at 80 % (median of 7)",
                .valor = Mediana(pagina),
                .alvo = 100});

        const QString pdf = qEnvironmentVariable("FORMULARIO_PDF");
        if (!pdf.isEmpty()) {
            QPdfWriter w(pdf);
            w.setPageLayout(d->layoutDaPagina());
            d->imprime(w);
        }
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_rezove_formulario: %s\n", qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
