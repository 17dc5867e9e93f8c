// The logo installer and its size dialog: the rescale arithmetic and its messages, the one-step
// adjustment, background.dat byte for byte (system colour codes included, garbled or unwritable
// files), saving with its flags and formats (a missing Imagens folder), files that are no picture,
// and the PCX reader on small files built here.
#include "core/Fundo.h"
#include "testing/FalhasDisco.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/Anexo.h"
#include "ui/Logo.h"
#include "ui/Pcx.h"
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace comum;
using namespace comum::teste;
using namespace produtos;

namespace {

// A picture file of the size given, in the data folder's Imagens.
QString Figura(const PastaDadosTeste& dados, int largura, int altura, const char* nome = "teste.bmp") {
    // QImage::save takes the format from the name's ending: the default name gives a bitmap, and
    // "figura.png" a PNG. Callers use the size to check what the window loaded.
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString arquivo = dados.pasta() + "Imagens/" + nome;
    img.save(arquivo);
    return arquivo;
}

// A missing or unreadable file gives the same empty array as an empty one. Cases that need to know
// whether the file exists ask QFile::exists.
QByteArray Conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The 128-byte header of a PCX picture.
QByteArray CabecalhoPcx(int largura, int altura, int planos, int bytesPorLinha, int bits = 8, int versao = 5) {
    // Starts with zeros, so whatever is not set below stays zero, among them the left and top
    // edges and the high byte of each 16-bit field.
    QByteArray h(128, '\0');
    h[0] = 0x0A;
    h[1] = char(versao);
    // Says that the data is run-length coded, which the byte strings in the PCX cases follow.
    h[2] = 1;
    h[3] = char(bits);
    // The header holds the last column, not the width: 10 pixels are stored as 9. Only the low
    // byte is written, so widths up to 256 fit, and a case that wants more sets byte 9 itself.
    h[8] = char(largura - 1);
    h[10] = char(altura - 1);
    h[65] = char(planos);
    // Counts the bytes of one line in one plane, padding included. A picture 3 pixels wide at 8
    // bits is given 4, so each of its lines has one byte that is not shown.
    h[66] = char(bytesPorLinha);
    return h;
}

QStringList Textos(const InstalaFalsos& f) {
    return f.mensagens.textos();
}

} // namespace

class TstLogo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The saved and rescaled flags outlive a window and are shared by all of them. Qt Test calls
    // this before each case and each data row, so no flag set by one can satisfy or spoil the
    // next.
    void init() { Logo::EstadoDaExecucao() = {}; }

    void textoDoFundo_data() {
        QTest::addColumn<int>("cor");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("preto") << 0 << QByteArray(" 0 \r\n");
        QTest::newRow("vermelho") << 255 << QByteArray(" 255 \r\n");
        QTest::newRow("branco") << 16777215 << QByteArray(" 16777215 \r\n");
        // The system colour is 0x8000000C, which as a signed 32-bit number is -2147483648 + 12.
        // The minus sign takes the place of the blank that comes before a number without a sign.
        QTest::newRow("área de trabalho do sistema") << int(CorAreaAplicativo) << QByteArray("-2147483636 \r\n");
    }
    void textoDoFundo() {
        QFETCH(int, cor);
        QFETCH(QByteArray, bytes);
        QCOMPARE(TextoFundo(cor), bytes);
        // Reads back the very bytes just checked, so writing and reading cannot drift apart in
        // sign or line ending.
        QCOMPARE(LeTextoFundo(bytes), std::optional<qint32>(cor));
    }

    void leituraDoFundo_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<int>("cor");
        QTest::newRow("brancos em volta") << QByteArray("   65280   \r\n") << true << 65280;
        // -2147483648 + 5 is 0x80000005. The line ending may be missing, although the writer puts
        // one.
        QTest::newRow("sem fim de linha") << QByteArray("-2147483643") << true << int(0x80000005);
        QTest::newRow("só a primeira linha conta") << QByteArray(" 12 \r\nlixo\r\n") << true << 12;
        QTest::newRow("letras") << QByteArray("azul\r\n") << false << 0;
        // The whole line is refused. Reading just the leading 12 would turn a damaged file into a
        // colour nobody chose.
        QTest::newRow("número e letras") << QByteArray(" 12ab \r\n") << false << 0;
        QTest::newRow("vazio") << QByteArray() << false << 0;
        // This is 2 to the 32nd. Cut down to 32 bits it would become 0 and pass for black, so the
        // range has to be checked before the value is narrowed.
        QTest::newRow("além de 32 bits") << QByteArray(" 4294967296 \r\n") << false << 0;
        QTest::newRow("decimal") << QByteArray(" 1,5 \r\n") << false << 0;
    }
    void leituraDoFundo() {
        QFETCH(QByteArray, conteudo);
        QFETCH(bool, valido);
        QFETCH(int, cor);
        const auto lido = LeTextoFundo(conteudo);
        QCOMPARE(lido.has_value(), valido);
        // Checked only for valid rows. The zeros in the others merely fill the column.
        if (valido) QCOMPARE(*lido, cor);
    }

    void coresDoSistema() {
        const QPalette p = QApplication::palette();
        // Values with the top bit set stand for a system colour and are looked up in the palette.
        // They are compared with the palette in force, since the actual shades depend on the
        // desktop's style.
        QCOMPARE(Logo::CorDoValor(CorAreaAplicativo), p.color(QPalette::Dark));
        QCOMPARE(Logo::CorDoValor(qint32(0x80000005)), p.color(QPalette::Base));
        QCOMPARE(Logo::CorDoValor(qint32(0x8000000F)), p.color(QPalette::Button));
        QCOMPARE(Logo::CorDoValor(255), QColor(255, 0, 0));
        // Red sits in the lowest byte and blue in the third, the reverse of QRgb: 255 is red and
        // 0xFF0000 is blue.
        QCOMPARE(Logo::CorDoValor(0xFF0000), QColor(0, 0, 255));
    }

    // Open and close at once: the warning; No keeps the window, Yes closes it and writes the
    // colour as the system code; a chosen colour comes back on the next opening.
    void fechandoGravaOFundo() {
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        // Comes before the first window is built, so that background.dat is read from and written
        // to the test's own folder.
        dados.usaNoPrograma();
        {
            // The inner block destroys this window before the next one is built, so the colour can
            // reach the next window only through the file.
            Logo logo(nullptr);
            logo.show();
            // The answer must be queued before the call that asks. The real message box would stop
            // the test and wait for a user.
            falsos.mensagens.respostas << vb::No;
            logo.Executa(QStringLiteral("ID_Voltar"));
            QVERIFY(logo.isVisible());
            QCOMPARE(falsos.mensagens.ultima().texto,
                     QStringLiteral("Logomarca não gravada.\rLogomarca não reajustada.\rDeseja sair mesmo assim?"));
            QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Aviso sobre a logomarca"));
            QCOMPARE(falsos.mensagens.ultima().estilo, int(vb::YesNo | vb::Information));
            // Staying in the window writes nothing. The file appears only once the window really
            // closes.
            QVERIFY(!QFile::exists(dados.pasta() + "Dados/background.dat"));
            falsos.mensagens.respostas << vb::Yes;
            // Closing the window directly asks the same question and writes the same file as the
            // ID_Voltar command.
            logo.close();
            QVERIFY(!logo.isVisible());
            QCOMPARE(Conteudo(dados.pasta() + "Dados/background.dat"), QByteArray("-2147483636 \r\n"));
        }
        {
            Logo logo(nullptr);
            // Puts a function in place of the colour dialog. The returned green is 128 in the
            // middle byte, so 128 * 256 = 32768 is what the file must hold.
            logo.DefineEscolhaDeCor([](const QColor&) { return QColor(0, 128, 0); });
            logo.Executa(QStringLiteral("ID_CordeFundo"));
            falsos.mensagens.respostas << vb::Yes;
            logo.VoltarAoPrograma();
            QCOMPARE(Conteudo(dados.pasta() + "Dados/background.dat"), QByteArray(" 32768 \r\n"));
        }
        Logo logo(nullptr);
        QCOMPARE(logo.CorDeFundo(), 32768);
        QCOMPARE(logo.CorDeFundoQt(), QColor(0, 128, 0));
        // Cancelling the colour dialog changes nothing.
        logo.DefineEscolhaDeCor([](const QColor&) { return QColor(); });
        logo.MudarCorDeFundo();
        QCOMPARE(logo.CorDeFundo(), 32768);
    }

    void fundoIlegivelOuNaoGravavel() {
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        dados.usaNoPrograma();
        QFile f(dados.pasta() + "Dados/background.dat");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\x01\x02garbage\r\n");
        f.close();
        {
            Logo logo(nullptr);
            // Content that is no number falls back to the default system colour, with no message
            // before the window is used.
            QCOMPARE(logo.CorDeFundo(), CorAreaAplicativo);
            falsos.mensagens.respostas << vb::Yes;
            logo.VoltarAoPrograma();
        }
        // Closing replaces the unreadable content with a proper line, so the next opening can read
        // it.
        QCOMPARE(Conteudo(f.fileName()), QByteArray("-2147483636 \r\n"));

        // A folder in the file's place cannot be written: the user is told, the window closes.
        QVERIFY(f.remove());
        // A folder of the same name makes opening the file for writing fail whatever the user's
        // rights, which a read-only file would not do for an administrator.
        QVERIFY(QDir().mkdir(f.fileName()));
        Logo logo(nullptr);
        logo.show();
        falsos.mensagens.respostas << vb::Yes;
        logo.VoltarAoPrograma();
        // A failed write must not trap the user in the window, so it closes all the same.
        QVERIFY(!logo.isVisible());
        QVERIFY(falsos.mensagens.ultima().texto.startsWith(QStringLiteral("Não foi possível gravar a cor de fundo")));
    }

    void reajustar_data() {
        QTest::addColumn<QSize>("carregada");
        QTest::addColumn<QSize>("ajustada");
        // The ratio 300/100 is above 2, so the width becomes 400 and the height 100 * 400 / 300 =
        // 133.3, cut to 133.
        QTest::newRow("razão 3: 400 de largura") << QSize(300, 100) << QSize(400, 133);
        // Below a ratio of 2 the height becomes 200. This picture already has that height, so its
        // size stays, yet it still counts as rescaled.
        QTest::newRow("razão 1,5: 200 de altura") << QSize(300, 200) << QSize(300, 200);
        // At exactly 2 both rules meet: a width of 400 gives a height of 200, and the other way
        // round.
        QTest::newRow("razão exatamente 2: 400 de largura") << QSize(100, 50) << QSize(400, 200);
        // The same rule as below ratio 2: 50 * 200 / 400 = 25.
        QTest::newRow("alta e estreita") << QSize(50, 400) << QSize(25, 200);
    }
    void reajustar() {
        QFETCH(QSize, carregada);
        QFETCH(QSize, ajustada);
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        dados.usaNoPrograma();
        Logo logo(nullptr);
        QVERIFY(logo.AbreArquivo(Figura(dados, carregada.width(), carregada.height())));
        QCOMPARE(logo.TamanhoPixels(), carregada);
        logo.Executa(QStringLiteral("ID_Mudar"));
        QCOMPARE(logo.TamanhoPixels(), ajustada);
        // The picture itself must have the new size, not only the size the window reports.
        QCOMPARE(logo.Imagem().size(), ajustada);
        QVERIFY(Logo::EstadoDaExecucao().ajustado);
        QVERIFY(Textos(falsos).isEmpty());
    }

    void reajustarSemFigura() {
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        dados.usaNoPrograma();
        Logo logo(nullptr);
        // A window without a picture reports 0 by 0. The rescale must leave at once, with no flag
        // set and no message.
        QCOMPARE(logo.TamanhoPixels(), QSize(0, 0));
        logo.FazendoAsContas();
        QVERIFY(!Logo::EstadoDaExecucao().ajustado);
        QVERIFY(Textos(falsos).isEmpty());
    }

    // The size dialog's three ways, their messages, and fields that are empty or no number.
    void reamostrar_data() {
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QString>("horizontal");
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<QSize>("depois");
        QTest::addColumn<QString>("mensagem");
        const QSize antes(300, 200);
        // Both texts are empty, so the test leaves the fields as the dialog filled them, with 300
        // and 200.
        QTest::newRow("pixels sem mudar") << 2 << ""
                                          << "" << antes << "";
        QTest::newRow("pixels novos") << 2 << "150"
                                      << "60" << QSize(150, 60) << "";
        // At 15 twips a pixel, 2185 pixels are 32775 twips, just past 32767. 2184 would be 32760
        // and still fit.
        QTest::newRow("pixels além de 32767 twips") << 2 << "2185"
                                                    << "60" << antes << "Esta imagem é muito grande.";
        QTest::newRow("pixels vazios") << 2 << " "
                                       << "60" << antes << "";
        QTest::newRow("pixels com letras") << 2 << "abc"
                                           << "60" << antes << "";
        // Each direction has its own percentage: half of 300 is 150, and twice 200 is 400.
        QTest::newRow("porcentagem 50 e 200") << 1 << "50"
                                              << "200" << QSize(150, 400) << "";
        // 800% of 300 is 2400 pixels, or 36000 twips. This message has no full stop at the end,
        // unlike the others, and the comparison is exact.
        QTest::newRow("porcentagem que passa de 16 bits") << 1 << "800"
                                                          << "100" << antes << "Esta imagem é muito grande";
        // Here the percentage typed is itself past 32767, before it is applied to anything, and
        // the message has its full stop.
        QTest::newRow("porcentagem além do inteiro") << 1 << "40000"
                                                     << "100" << antes << "Esta imagem é muito grande.";
        // Zero would leave a picture without width. It is ignored quietly, like an empty field.
        QTest::newRow("porcentagem zero não apaga") << 1 << "0"
                                                    << "100" << antes << "";
        // One factor for both directions, with a decimal comma: 300 * 1.5 = 450 and 200 * 1.5 =
        // 300.
        QTest::newRow("escala 1,5") << 3 << "1,5"
                                    << "" << QSize(450, 300) << "";
        QTest::newRow("escala enorme") << 3 << "1000"
                                       << "" << antes << "Esta imagem é muito grande.";
        QTest::newRow("escala vazia") << 3 << ""
                                      << "" << antes << "";
    }
    void reamostrar() {
        QFETCH(int, opcao);
        QFETCH(QString, horizontal);
        QFETCH(QString, vertical);
        QFETCH(QSize, depois);
        QFETCH(QString, mensagem);
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        dados.usaNoPrograma();
        Logo logo(nullptr);
        QVERIFY(logo.AbreArquivo(Figura(dados, 300, 200)));
        Anexo anexo(&logo);
        QVERIFY(anexo.Option(2)->isChecked());
        // The dialog is never shown here, so isVisible would be false for every frame. isVisibleTo
        // asks whether the frame would appear if the dialog did.
        QVERIFY(anexo.Frame(2)->isVisibleTo(&anexo) && !anexo.Frame(1)->isVisibleTo(&anexo));
        QCOMPARE(anexo.Text(3)->text(), QStringLiteral("300"));
        QCOMPARE(anexo.Text(4)->text(), QStringLiteral("200"));
        anexo.Option(opcao)->click();
        QVERIFY(anexo.Frame(opcao)->isVisibleTo(&anexo));
        // Number of the first field of each way: 1 and 2 hold the percentages, 3 and 4 the pixels,
        // and 5 the single scale.
        const int campo = opcao == 1 ? 1 : opcao == 2 ? 3 : 5;
        if (!horizontal.isEmpty()) anexo.Text(campo)->setText(horizontal);
        if (!vertical.isEmpty() && opcao != 3) anexo.Text(campo + 1)->setText(vertical);
        // Sets the scale field even to an empty text, which the condition above skips. Without it
        // the "escala vazia" row would test whatever the dialog had put there.
        if (opcao == 3) anexo.Text(5)->setText(horizontal);
        anexo.BotaoProcura(0)->click();
        QCOMPARE(logo.TamanhoPixels(), depois);
        // With no message shown, value(0) gives an empty string, so the rows that expect silence
        // are checked by the same comparison.
        QCOMPARE(Textos(falsos).value(0), mensagem);
        if (!mensagem.isEmpty()) QCOMPARE(falsos.mensagens.ultima().icone(), int(vb::Critical));
    }

    // The percentages apply to the present size: 50 and 50 twice leaves a quarter.
    void porcentagemSobreOTamanhoAtual() {
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        dados.usaNoPrograma();
        Logo logo(nullptr);
        QVERIFY(logo.AbreArquivo(Figura(dados, 300, 200)));
        logo.PixSize(50, 50);
        // The first call leaves 150 x 100 and this one 75 x 50. Percentages of the loaded size
        // would have stayed at 150 x 100.
        logo.PixSize(50, 50);
        QCOMPARE(logo.TamanhoPixels(), QSize(75, 50));
        // Goes back to the picture as loaded, not just one step to 150 x 100.
        logo.VoltarAoOriginal();
        QCOMPARE(logo.TamanhoPixels(), QSize(300, 200));
    }

    void filtroDaEscala_data() {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("texto");
        QTest::newRow("ponto vira vírgula") << "1.5"
                                            << "1,5";
        // Only the second comma is dropped. The digit typed after it is kept, so the text ends as
        // "1,52".
        QTest::newRow("segunda vírgula recusada") << "1,5,2"
                                                  << "1,52";
        QTest::newRow("letras recusadas") << "2a-b"
                                          << "2";
    }
    void filtroDaEscala() {
        QFETCH(QString, teclas);
        QFETCH(QString, texto);
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        dados.usaNoPrograma();
        Logo logo(nullptr);
        Anexo anexo(&logo);
        anexo.Option(3)->click();
        // Empties the field first, so the text compared holds nothing but the typed keys.
        anexo.Text(5)->clear();
        // Sends real key events, one after the other. setText would put the text in without
        // passing through the key filter.
        QTest::keyClicks(anexo.Text(5), teclas);
        QCOMPARE(anexo.Text(5)->text(), texto);
    }

    void encostaNaJanela() {
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        dados.usaNoPrograma();
        Logo logo(nullptr);
        logo.show();
        logo.move(40, 30);
        Anexo anexo(&logo);
        QCOMPARE(anexo.tmrPlace()->interval(), 100);
        QVERIFY(anexo.tmrPlace()->isActive());
        // Called directly, so the check does not have to wait for the 100 ms timer.
        anexo.Posiciona();
        // The dialog's left edge touches the right edge of the logo window's frame, with the tops
        // level. frameGeometry includes the title bar and borders, which geometry would leave out.
        QCOMPARE(anexo.pos(),
                 QPoint(logo.frameGeometry().x() + logo.frameGeometry().width(), logo.frameGeometry().y()));
    }

    // Save after Open writes Imagens\logo.bmp at once; a second Save asks for a name; Save as
    // writes the format of the name's extension.
    void salvar() {
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        dados.usaNoPrograma();
        Logo logo(nullptr);
        // Opens a PNG, so finding "BM" in the saved file shows that the picture was converted and
        // not merely copied under another name.
        QVERIFY(logo.AbreArquivo(Figura(dados, 120, 60, "figura.png")));
        logo.SalvarImagem();
        const QString bmp = dados.pasta() + "Imagens/logo.bmp";
        QVERIFY(Conteudo(bmp).startsWith("BM"));
        QVERIFY(Logo::EstadoDaExecucao().salvo);
        QCOMPARE(logo.CaminhoLogo(), bmp);
        QCOMPARE(QImage(bmp).size(), QSize(120, 60));
        // The first save after opening goes straight to logo.bmp, without asking for a name.
        QVERIFY(falsos.arquivos.pedidos.isEmpty());

        const QString jpg = dados.pasta() + "Imagens/Outra.jpg";
        // The choice is queued first, because the second save asks for a name as soon as it is
        // called.
        falsos.arquivos.escolhas << jpg;
        logo.SalvarImagem();
        QCOMPARE(falsos.arquivos.pedidos, QStringList{QStringLiteral("Salvar imagem como ...")});
        QVERIFY(Conteudo(jpg).startsWith("\xFF\xD8"));
        // The path of the logo follows the last file saved, so it no longer points to logo.bmp.
        QCOMPARE(logo.CaminhoLogo(), jpg);

        const QString png = dados.pasta() + "Imagens/Outra.png";
        falsos.arquivos.escolhas << png;
        logo.SalvarImagemComo();
        QVERIFY(Conteudo(png).startsWith("\x89PNG"));
        // A name without an ending is kept as it is and written as a bitmap.
        const QString semExtensao = dados.pasta() + "Imagens/Outra";
        falsos.arquivos.escolhas << semExtensao;
        logo.SalvarImagemComo();
        QVERIFY(Conteudo(semExtensao).startsWith("BM"));
        QVERIFY(Textos(falsos).isEmpty());
    }

    // The picture prints whole to a PDF; a file that cannot be written whole is refused and the
    // file there before is kept.
    void imprimir() {
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        dados.usaNoPrograma();
        Logo logo(nullptr);
        QImage grande(1200, 900, QImage::Format_RGB32);
        // The pattern varies from pixel to pixel, which keeps the PDF from compressing to almost
        // nothing, so half its size is a limit that printing does run into. qRgb uses just the low
        // 8 bits of each value.
        for (int y = 0; y < grande.height(); ++y)
            for (int x = 0; x < grande.width(); ++x) grande.setPixel(x, y, qRgb(x * 7, y * 13, x ^ y));
        const QString arquivoFigura = dados.pasta() + "Imagens/ruido.png";
        QVERIFY(grande.save(arquivoFigura));
        QVERIFY(logo.AbreArquivo(arquivoFigura));
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath("logo.pdf");
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdf);
        QVERIFY(logo.ImprimeNa(impressora));
        // Size of a complete print, from which the limit further down is taken.
        const qint64 inteiro = QFileInfo(pdf).size();
        QVERIFY(Conteudo(pdf).startsWith("%PDF"));
        // The end marker shows that the file was written to its end and not just begun.
        QVERIFY(Conteudo(pdf).contains("%%EOF"));

        {
            QFile antes(pdf);
            QVERIFY(antes.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Replaces the first print with a known text. The block closes the file, so the text
            // is on disk before the next print starts.
            antes.write("o arquivo de antes");
        }
        bool imprimiu = true;
        {
            // Holds only inside this block. The result is carried out in a variable so that the
            // checks below run with the limit lifted.
            LimiteDeArquivo limite(inteiro / 2);
            imprimiu = logo.ImprimeNa(impressora);
        }
        QVERIFY(!imprimiu);
        QCOMPARE(Conteudo(pdf), QByteArray("o arquivo de antes"));
        // No partly written file may remain beside the old one after the failure.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{"logo.pdf"});

        impressora.setOutputFileName(pasta.filePath("sem pasta/logo.pdf"));
        // The folder in the path does not exist. The failure comes back as false and no message is
        // shown, so telling the user is left to the caller.
        QVERIFY(!logo.ImprimeNa(impressora));
        QVERIFY(Textos(falsos).isEmpty());
    }

    // Without Open the first Save asks; the proposed name sets the saved flag, another does not.
    void salvarComoENomeProposto() {
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        dados.usaNoPrograma();
        Figura(dados, 90, 30, "modelo.bmp");
        Logo logo(nullptr);
        // The new window has already loaded modelo.bmp from the Imagens folder, without any call
        // to open a file.
        QCOMPARE(logo.TamanhoPixels(), QSize(90, 30));
        falsos.arquivos.escolhas << dados.pasta() + "Imagens/outro.bmp";
        logo.SalvarImagem();
        // The file was written under another name, which does not count as installing the logo.
        // The flag stays false although the save itself worked.
        QVERIFY(!Logo::EstadoDaExecucao().salvo);
        // Differs from "logo.bmp" in its capital letter and still sets the flag, so the name is
        // compared without regard to case.
        falsos.arquivos.escolhas << dados.pasta() + "Imagens/Logo.bmp";
        logo.SalvarImagem();
        QVERIFY(Logo::EstadoDaExecucao().salvo);
        QVERIFY(Conteudo(dados.pasta() + "Imagens/Logo.bmp").startsWith("BM"));
    }

    void salvarSemPastaImagens() {
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        dados.usaNoPrograma();
        // The picture has to lie outside the data folder, since Imagens is removed before it is
        // opened.
        QTemporaryDir fora;
        QImage img(50, 20, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(fora.path() + "/f.bmp"));
        QVERIFY(QDir(dados.pasta() + "Imagens").removeRecursively());
        Logo logo(nullptr);
        QVERIFY(logo.AbreArquivo(fora.path() + "/f.bmp"));
        logo.SalvarImagem();
        QVERIFY(!Logo::EstadoDaExecucao().salvo);
        // Exactly one message: the failed save is told once and the flag stays unset.
        QCOMPARE(falsos.mensagens.mostradas.size(), 1);
        QVERIFY(falsos.mensagens.ultima().texto.startsWith(QStringLiteral("Não foi possível gravar a logomarca")));
        QCOMPARE(falsos.mensagens.ultima().icone(), int(vb::Critical));
        QVERIFY(!QFile::exists(dados.pasta() + "Imagens/logo.bmp"));
    }

    void arquivoQueNaoEFigura() {
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        dados.usaNoPrograma();
        Logo logo(nullptr);
        QVERIFY(logo.AbreArquivo(Figura(dados, 300, 100)));
        // Rescales first, so that both the size of 400 x 133 and the flag can show whether the
        // failed opening disturbed anything.
        logo.FazendoAsContas();
        const QString texto = dados.pasta() + "Imagens/nota.bmp";
        QFile f(texto);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Plain text under a .bmp name, so the ending alone cannot make it pass for a picture.
        f.write("isto não é uma figura");
        f.close();
        falsos.arquivos.escolhas << texto;
        logo.Executa(QStringLiteral("ID_Abrir"));
        QCOMPARE(logo.TamanhoPixels(), QSize(400, 133));
        QVERIFY(Logo::EstadoDaExecucao().ajustado);
        QVERIFY(Textos(falsos).isEmpty());
        // A cancelled dialog changes nothing either.
        logo.AbrirImagem();
        // The one queued file choice is used up by now, so the dialog above returned no file.
        QCOMPARE(logo.TamanhoPixels(), QSize(400, 133));
    }

    void pcx8Bits() {
        // 3 x 2, palette 0 black, 1 red, 2 green; a run of three 1s crossing no line, literals.
        QByteArray d = CabecalhoPcx(3, 2, 1, 4);
        d += QByteArray("\xC3\x01\x00", 3);     // line 0: 1 1 1 0
        d += QByteArray("\x02\xC2\x00\x00", 4); // line 1: 2 0 0 0 (a run of 2, then a literal 0)
        QByteArray paleta(768, '\0');
        // The palette has three bytes per colour, so byte 3 is the red of entry 1, and byte 7 = 2
        // * 3 + 1 is the green of entry 2.
        paleta[3] = char(255);
        paleta[7] = char(255);
        // This marker comes before the 768 palette bytes at the end of the file. Without it the
        // reader could not tell a palette from picture data.
        d += '\x0C';
        d += paleta;
        const QImage img = LePcx(d);
        QCOMPARE(img.size(), QSize(3, 2));
        QCOMPARE(QColor(img.pixel(0, 0)), QColor(255, 0, 0));
        // The last pixel of the run. The 0 after it is the line's fourth byte, padding that must
        // not show up in the next line.
        QCOMPARE(QColor(img.pixel(2, 0)), QColor(255, 0, 0));
        QCOMPARE(QColor(img.pixel(0, 1)), QColor(0, 255, 0));
        QCOMPARE(QColor(img.pixel(1, 1)), QColor(0, 0, 0));
    }

    void pcx24Bits() {
        // 2 x 1 in three planes: (10, 20, 30) and (200, 100, 0); a run of 0xC1 for a literal >= 0xC0.
        QByteArray d = CabecalhoPcx(2, 1, 3, 2);
        // 0xC8 on its own would be read as a run of 8, taking the next byte as its value. 0xC1 in
        // front makes it a run of one, which keeps the 200.
        d += QByteArray("\x0A\xC1\xC8", 3); // red plane: 10, 200
        d += QByteArray("\x14\x64", 2);     // green: 20, 100
        d += QByteArray("\x1E\x00", 2);     // blue: 30, 0
        const QImage img = LePcx(d);
        // A line holds all its red bytes, then the green, then the blue, so each pixel is gathered
        // from three places.
        QCOMPARE(img.size(), QSize(2, 1));
        QCOMPARE(QColor(img.pixel(0, 0)), QColor(10, 20, 30));
        QCOMPARE(QColor(img.pixel(1, 0)), QColor(200, 100, 0));

        // Opened through the installer by its content.
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        dados.usaNoPrograma();
        QFile f(dados.pasta() + "Imagens/logo.pcx");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(d);
        f.close();
        Logo logo(nullptr);
        QVERIFY(logo.AbreArquivo(f.fileName()));
        QCOMPARE(logo.TamanhoPixels(), QSize(2, 1));
    }

    // The kinds of fewer bits, each built here: pixels read row by row as colour names.
    void pcxPoucosBits_data() {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QSize>("tamanho");
        QTest::addColumn<QStringList>("pixels");
        // A header palette: 5 is (1, 2, 3), 10 is (200, 100, 50), 1 is (0, 0, 255), 2 is (0, 255, 0),
        // 3 is (255, 0, 0).
        const auto comPaleta = [](QByteArray h) {
            const int cores[][4] = {{1, 0, 0, 255}, {2, 0, 255, 0}, {3, 255, 0, 0}, {5, 1, 2, 3}, {10, 200, 100, 50}};
            // The header palette starts at byte 16 with three bytes per colour, so colour 5 takes
            // bytes 31 to 33. The entries not listed stay black.
            for (const auto& c : cores)
                for (int k = 0; k < 3; ++k)
                    h[16 + 3 * c[0] + k] = char(c[1 + k]);
            return h;
        };
        const QString p = QStringLiteral("#000000"), b = QStringLiteral("#ffffff");

        // 10 x 2 monochrome, two bytes a line: 1010 0000 / 11; a literal of 0xC0 needs a run of one;
        // the second line is one run of zeros.
        QByteArray mono = CabecalhoPcx(10, 2, 1, 2, 1);
        // Ten pixels need 10 bits, so the last six bits of each line's second byte are padding and
        // must not become pixels.
        mono += QByteArray("\xA0\xC1\xC0\xC2\x00", 5);
        QTest::newRow("1 bit monocromático")
            << mono << QSize(10, 2) << QStringList{b, p, b, p, p, p, p, p, b, b, p, p, p, p, p, p, p, p, p, p};

        // 2 x 1 in four planes of one bit: indexes 5 (planes 0 and 2) and 10 (planes 1 and 3).
        const QByteArray planos("\x80\x40\x80\x40", 4);
        QTest::newRow("4 bits em 4 planos, paleta do cabeçalho")
            << comPaleta(CabecalhoPcx(2, 1, 4, 1, 1)) + planos << QSize(2, 1)
            << QStringList{QStringLiteral("#010203"), QStringLiteral("#c86432")};
        // The last argument is the version, and 3 means that the header has no palette. The same
        // indexes 5 and 10 then take their colours from the standard set instead of the header's
        // zeros.
        QTest::newRow("4 planos sem paleta: as 16 cores padrão")
            << CabecalhoPcx(2, 1, 4, 1, 1, 3) + planos << QSize(2, 1)
            << QStringList{QStringLiteral("#aa00aa"), QStringLiteral("#55ff55")};
        // Three planes of one bit: 8 colours, index 5 and 2.
        QTest::newRow("1 bit em 3 planos")
            << comPaleta(CabecalhoPcx(2, 1, 3, 1, 1)) + QByteArray("\x80\x40\x80", 3) << QSize(2, 1)
            << QStringList{QStringLiteral("#010203"), QStringLiteral("#00ff00")};

        // Packed in one plane, the leftmost pixel in the high bits: 4 bits 5 10 3, 2 bits 0 1 2 3 1.
        QTest::newRow("4 bits compactados")
            << comPaleta(CabecalhoPcx(3, 1, 1, 2, 4)) + QByteArray("\x5A\x30", 2) << QSize(3, 1)
            << QStringList{QStringLiteral("#010203"), QStringLiteral("#c86432"), QStringLiteral("#ff0000")};
        // 0x1B is 00 01 10 11 in bits, giving 0 1 2 3, and the top two bits of 0x40 give the last
        // 1.
        QTest::newRow("2 bits compactados")
            << comPaleta(CabecalhoPcx(5, 1, 1, 2, 2)) + QByteArray("\x1B\x40", 2) << QSize(5, 1)
            << QStringList{p, QStringLiteral("#0000ff"), QStringLiteral("#00ff00"), QStringLiteral("#ff0000"),
                           QStringLiteral("#0000ff")};
    }
    void pcxPoucosBits() {
        QFETCH(QByteArray, dados);
        QFETCH(QSize, tamanho);
        QFETCH(QStringList, pixels);
        const QImage img = LePcx(dados);
        QCOMPARE(img.size(), tamanho);
        QStringList lidos;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                lidos << QColor(img.pixel(x, y)).name();
        // The order is row by row from the top left, so a reader that mixed up rows and columns
        // would fail in the picture of 10 x 2.
        QCOMPARE(lidos, pixels);
    }

    // A picture too large to hold is told with the rescale message and changes nothing; a file
    // that is no picture is ignored quietly.
    void aberturaRecusada_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("mensagem");
        QByteArray pcx = CabecalhoPcx(1, 1, 3, 255);
        // The high bytes make the last column and row 0xFF00, so the header claims 65281 x 65281
        // pixels. The line length becomes 0xFFFF, long enough for that width, so the size is what
        // rules it out.
        pcx[9] = char(0xFF);
        pcx[11] = char(0xFF);
        pcx[67] = char(0xFF);
        QTest::newRow("PCX enorme") << pcx + QByteArray(100, '\0') << "Esta imagem é muito grande.";
        // A bitmap header claiming 12000 x 12000 pixels.
        QByteArray bmp(54, '\0');
        // Writes a number with its lowest byte first, as bitmap headers need: 12000 is 0x2EE0 and
        // becomes E0 2E 00 00.
        const auto poe = [&bmp](int posicao, quint32 valor, int bytes) {
            for (int i = 0; i < bytes; ++i)
                bmp[posicao + i] = char((valor >> (8 * i)) & 0xFF);
        };
        bmp[0] = 'B';
        bmp[1] = 'M';
        poe(2, 54 + 16, 4);
        // The pixels start after the 14-byte file header and the 40-byte picture header.
        poe(10, 54, 4);
        poe(14, 40, 4);
        poe(18, 12000, 4);
        poe(22, 12000, 4);
        poe(26, 1, 2);
        // At 24 bits a pixel the claimed picture needs 432,000,000 bytes, while only 16 follow the
        // header.
        poe(28, 24, 2);
        QTest::newRow("bitmap enorme") << bmp + QByteArray(16, '\0') << "Esta imagem é muito grande.";
        QTest::newRow("texto") << QByteArray("não é figura") << "";
    }
    void aberturaRecusada() {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, mensagem);
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        dados.usaNoPrograma();
        Logo logo(nullptr);
        // Opens a good picture first, so the check after the refusal can show that it is still the
        // one loaded.
        QVERIFY(logo.AbreArquivo(Figura(dados, 120, 60)));
        QFile f(dados.pasta() + "Imagens/recusada.img");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        QVERIFY(!logo.AbreArquivo(f.fileName()));
        QCOMPARE(logo.TamanhoPixels(), QSize(120, 60));
        // Text that is no picture gives no message, and value(0) is then empty. Only the oversized
        // pictures are told to the user.
        QCOMPARE(Textos(falsos).value(0), mensagem);
    }

    // Nothing to save (no logo in the data folder, nothing opened): told before any file is asked.
    void salvarSemFigura() {
        InstalaFalsos falsos;
        PastaDadosTeste dados;
        dados.usaNoPrograma();
        Logo logo(nullptr);
        QVERIFY(logo.Imagem().isNull());
        logo.Executa(QStringLiteral("ID_Salvar"));
        // The check for a picture comes before the file dialog, so the user does not choose a name
        // for nothing.
        QVERIFY(falsos.arquivos.pedidos.isEmpty());
        QCOMPARE(Textos(falsos), QStringList{QStringLiteral("Não há figura para gravar. Abra uma figura antes.")});
        QVERIFY(!Logo::EstadoDaExecucao().salvo);
    }

    void pcxDefeituoso_data() {
        QTest::addColumn<QByteArray>("dados");
        QByteArray cortado = CabecalhoPcx(4, 4, 1, 4);
        // The picture needs 4 lines of 4 bytes, 16 in all. This single run gives 4, so the data
        // ends after the first line.
        cortado += QByteArray("\xC4\x01", 2);
        QTest::newRow("dados cortados") << cortado;
        QTest::newRow("só o cabeçalho") << CabecalhoPcx(2, 2, 3, 2);
        // There are enough bytes here. It is the combination of 8 bits and two planes that the
        // reader must refuse.
        QTest::newRow("8 bits em 2 planos") << CabecalhoPcx(2, 1, 2, 2) + QByteArray(4, '\0');
        QTest::newRow("2 bits em 4 planos") << CabecalhoPcx(2, 1, 4, 2, 2) + QByteArray(8, '\0');
        // Five pixels of 4 bits take 20 bits, so 3 bytes, but the header gives each line only 2.
        QTest::newRow("linha curta para 4 bits") << CabecalhoPcx(5, 1, 1, 2, 4) + QByteArray(4, '\0');
        QByteArray enorme = CabecalhoPcx(1, 1, 3, 255);
        // As in aberturaRecusada the header claims 65281 pixels each way, but the line length
        // stays at 255, too short for that width.
        enorme[9] = char(0xFF);
        enorme[11] = char(0xFF);
        QTest::newRow("tamanho enorme no cabeçalho") << enorme + QByteArray(100, '\0');
        // Longer than the 128-byte header, so it is refused for its content and not for its
        // length.
        QTest::newRow("não é PCX") << QByteArray(200, 'x');
    }
    void pcxDefeituoso() {
        QFETCH(QByteArray, dados);
        // A null image is how the reader reports any defect, so callers must test for it before
        // using the size or the pixels.
        QVERIFY(LePcx(dados).isNull());
    }
};

// Creates a QApplication, which the windows, the dialog and the palette in these cases need. With
// the macro that leaves out the GUI, no widget could be built.
QTEST_MAIN(TstLogo)
#include "tst_logo.moc"
