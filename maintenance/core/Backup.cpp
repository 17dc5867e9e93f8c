/*
 * Packs a snapshot of the database into a zip and puts it back from one, with progress reports
 * that can also stop the work. For a backup, the snapshot is deflated on several threads into a
 * raw file, which libzip then takes as an already compressed entry. For a restore, the one
 * accepted entry is unpacked to a temporary and verified. Both directions replace the destination
 * only as their last step, so an earlier failure leaves it as it was, and both report failures
 * through Falha.
 */
#include "Backup.h"
#include "CopiaBanco.h"
#include "core/BancoDados.h"
#include "core/UsoBanco.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zip.h>
#include <zlib.h>

namespace manut {

using comum::BancoDados;
using comum::ErroBanco;

namespace {

const QString NomeEntrada = QStringLiteral("Empresa.mdb");

// The two flags are derived from the code, so callers need not compare codes: ZIP_ER_CANCELLED
// sets parado and ErroEmUso sets emUso. Without a description the text comes from
// DescricaoErroZip.
ResultadoZip Falha(int codigo, const QString& descricao = {}) {
    ResultadoZip r;
    r.codigo = codigo;
    r.descricao = descricao.isEmpty() ? DescricaoErroZip(codigo) : descricao;
    r.parado = codigo == ZIP_ER_CANCELLED;
    r.emUso = codigo == ErroEmUso;
    return r;
}

// Called after a libzip call has failed: an error object that still says OK becomes
// ZIP_ER_INTERNAL, so a failure never carries the code for no error.
int CodigoDe(zip_error_t* erro) {
    const int codigo = zip_error_code_zip(erro);
    return codigo == ZIP_ER_OK ? ZIP_ER_INTERNAL : codigo;
}

// The bytes live only as long as the returned array: a constData() taken from the unnamed result
// is good until the end of that statement.
QByteArray Nativo(const QString& caminho) {
    return QFile::encodeName(caminho);
}

// Removes the temporaries of an operation however it ends.
struct Temporarios {
    QStringList arquivos;
    ~Temporarios() {
        for (const QString& a : arquivos)
            RemoveComJornal(a);
    }
};

// The caller's progress, told only when the percentage changes; a false answer stops the work.
struct Progresso {
    // Points at the caller's function, which must outlive this object.
    const std::function<bool(int)>* funcao;
    int ultimo = -1;
    bool continua = true;
    void informa(int percentual) {
        // An empty function leaves continua true, so the work runs to its end. After one false
        // answer the function is not called again, which makes the refusal final.
        if (!*funcao || percentual == ultimo || !continua) return;
        ultimo = percentual;
        continua = (*funcao)(percentual);
    }
};

void AoProgredir(zip_t*, double fracao, void* estado) {
    // Maps libzip's fraction onto the last tenth: 0.37 gives int(3.7) = 3, so 93. The bounds keep
    // the result within 90 to 100.
    static_cast<Progresso*>(estado)->informa(90 + qBound(0, int(fracao * 10.0), 10));
}

int AoCancelar(zip_t*, void* estado) {
    // Nonzero tells libzip to abandon zip_close; the answer was left in continua by an earlier
    // progress call.
    return static_cast<Progresso*>(estado)->continua ? 0 : 1;
}

struct FechaZip {
    // zip_discard drops the handle without writing pending changes, so an early return never
    // produces an archive.
    void operator()(zip_t* za) const { zip_discard(za); }
};

bool MesmoArquivo(const QString& a, const QString& b) {
    const QFileInfo ia(a), ib(b);
    // Canonical paths see through links and "..", but are empty for a file that does not exist;
    // two missing files would then compare equal. Hence the absolute paths when either is missing,
    // as with a first backup.
    if (ia.exists() && ib.exists()) return ia.canonicalFilePath() == ib.canonicalFilePath();
    return ia.absoluteFilePath() == ib.absoluteFilePath();
}

bool CabecalhoSqlite(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // The explicit 16 takes in the closing zero byte, which is part of the signature. A file
    // shorter than that yields fewer bytes and fails the comparison.
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// The entry's data deflated ahead of libzip: the file holding the raw deflate stream, with what
// the zip's directory needs of it.
struct Deflacao {
    // Deflaciona fills arquivo's contents, the sizes and crc; FonteDeflacionada reads them through
    // leitura. erro must be initialised before libzip can use it.
    QString arquivo;
    zip_uint64_t tamanho = 0, comprimido = 0;
    uLong crc = 0;
    zip_error_t erro;
    QFile leitura;
};

// 4 MiB of input for each thread's block.
constexpr qsizetype TamanhoBloco = 4 << 20;
// 32 KiB, the farthest back a deflate match can reach; more history would bring nothing.
constexpr qsizetype Janela = 32 << 10;

// One block deflated on its own, primed with the bytes before it and ended on a byte boundary
// (the last one finished): the blocks joined in order are one ordinary deflate stream, which is
// what lets every core compress a block of the database at once.
bool DeflacionaBloco(const char* dados, qsizetype tamanho, const char* antes, qsizetype tamanhoAntes, bool ultimo,
                     QByteArray& saida) {
    // Zeroed, so zlib uses its default allocators. The -15 given to deflateInit2 asks for raw
    // deflate with a 32 KiB window and no zlib header or trailer, as a zip entry requires.
    z_stream z{};
    // Deflate's fastest level: a quarter of level 6's time for an archive 6 % larger; the levels
    // above it cost far more than they save on a database.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    // The dictionary lets matches point into the preceding input. A decompressor has just produced
    // those same bytes when it reaches this block, so the references resolve. The very first block
    // has none.
    bool ok = tamanhoAntes == 0 ||
              deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(antes), uInt(tamanhoAntes)) == Z_OK;
    // The spare 64 bytes leave room for the flush marker; should the estimate still fall short,
    // the loop doubles the buffer.
    saida.resize(qsizetype(deflateBound(&z, uLong(tamanho))) + 64);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados));
    z.avail_in = uInt(tamanho);
    qsizetype escritos = 0;
    while (ok) {
        z.next_out = reinterpret_cast<Bytef*>(saida.data() + escritos);
        z.avail_out = uInt(saida.size() - escritos);
        // Z_SYNC_FLUSH closes with an empty stored block on a byte boundary and does not mark the
        // stream's end, so another block can follow. Z_FINISH sets the final mark, and must be
        // used for the last block alone.
        const int r = deflate(&z, ultimo ? Z_FINISH : Z_SYNC_FLUSH);
        // Measured before any resize, because the sum depends on the present buffer size; the next
        // pass goes on writing from here.
        escritos = saida.size() - qsizetype(z.avail_out);
        // A finished stream shows as Z_STREAM_END. A flushed one is complete only when the input
        // is used up and output space remains: a full buffer may mean that zlib still holds bytes,
        // so it grows and deflate is called again.
        if (r == Z_STREAM_ERROR)
            ok = false;
        else if (ultimo ? r == Z_STREAM_END : z.avail_in == 0 && z.avail_out > 0)
            break;
        else
            saida.resize(saida.size() * 2);
    }
    deflateEnd(&z);
    saida.resize(escritos);
    return ok;
}

// Deflates origem into d.arquivo, a round of blocks at a time on the machine's cores; progresso
// goes from 0 to 90 over it. Returns 0 or the failure's code.
int Deflaciona(const QString& origem, Deflacao& d, Progresso& progresso) {
    QFile entrada(origem), saida(d.arquivo);
    if (!entrada.open(QIODevice::ReadOnly)) return ErroGravacao;
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate)) return ErroGravacao;
    const qint64 total = entrada.size();
    // hardware_concurrency may answer 0, which becomes 1. The ceiling of 8 also limits the input
    // buffer to 32 MiB plus the window.
    const int nucleos = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    // The window kept from the round before, then this round's blocks, read in place.
    QByteArray lidos(Janela + TamanhoBloco * nucleos, Qt::Uninitialized);
    // janela counts the old bytes at the front of lidos, cheios all valid bytes including them;
    // new input starts at janela.
    qsizetype janela = 0, cheios = 0;
    qint64 feitos = 0;
    d.crc = crc32(0, nullptr, 0);
    for (;;) {
        // memmove, since the ranges overlap when the last round read fewer bytes than the window
        // holds. After a full 16 MiB first round, its last 32 KiB move to the front and the next
        // read lands right behind them.
        if (janela > 0) std::memmove(lidos.data(), lidos.constData() + cheios - janela, size_t(janela));
        const qint64 lido = entrada.read(lidos.data() + janela, TamanhoBloco * nucleos);
        if (lido < 0) return ErroGravacao;
        cheios = janela + qsizetype(lido);
        const QByteArrayView novos(lidos.constData() + janela, qsizetype(lido));
        // The empty read ends the loop even if the file turns out shorter than total.
        const bool fim = feitos + novos.size() >= total || novos.isEmpty();
        // Rounded up: 9 MiB gives three blocks of 4, 4 and 1 MiB. At least one block even without
        // input, since something must carry the final mark; an empty file thus still yields a
        // valid stream.
        const qsizetype blocos = qMax<qsizetype>(1, (novos.size() + TamanhoBloco - 1) / TamanhoBloco);
        const size_t n = size_t(blocos);
        std::vector<QByteArray> saidas(n);
        std::vector<uLong> crcs(n);
        // char and not bool: vector<bool> packs its elements into shared bytes, and threads
        // writing neighbouring ones would race. The three vectors have their full size before the
        // first thread starts.
        std::vector<char> certos(n, 0);
        std::vector<std::thread> trabalhos;
        for (qsizetype b = 0; b < blocos; ++b) {
            const qsizetype inicio = janela + b * TamanhoBloco;
            const qsizetype tamanho = qMin(TamanhoBloco, cheios - inicio);
            // 0 for the file's first block, 32 KiB for a later block after a full one. These are
            // input bytes already in lidos, so no block waits for another's output.
            const qsizetype antes = qMin(Janela, inicio);
            const bool ultimo = fim && b == blocos - 1;
            // The loop's values are copied because they change or end while the thread runs. What
            // is captured by reference outlives the threads, which are joined within the same
            // round.
            const auto trabalho = [&, b, inicio, tamanho, antes, ultimo] {
                const char* p = lidos.constData() + inicio;
                crcs[size_t(b)] = crc32(0, reinterpret_cast<const Bytef*>(p), uInt(tamanho));
                certos[size_t(b)] = DeflacionaBloco(p, tamanho, p - antes, antes, ultimo, saidas[size_t(b)]);
            };
            // A system that refuses another thread gets the block done here.
            try {
                trabalhos.emplace_back(trabalho);
            } catch (const std::system_error&) {
                trabalho();
            }
        }
        // Joined ahead of any return below: destroying a running std::thread ends the program, and
        // the next round overwrites lidos.
        for (std::thread& t : trabalhos)
            t.join();
        // Written in block order, whatever order the threads finished in; the stream is valid only
        // that way.
        for (qsizetype b = 0; b < blocos; ++b) {
            if (!certos[size_t(b)]) return ZIP_ER_ZLIB;
            if (saida.write(saidas[size_t(b)]) != saidas[size_t(b)].size()) return ErroGravacao;
            const qsizetype tamanho = qMin(TamanhoBloco, cheios - janela - b * TamanhoBloco);
            // Joins the CRC of everything so far with this block's, for which zlib needs the
            // length of the second part. The data need not be read again.
            d.crc = crc32_combine(d.crc, crcs[size_t(b)], z_off_t(tamanho));
            d.comprimido += zip_uint64_t(saidas[size_t(b)].size());
        }
        feitos += novos.size();
        // A round shorter than the window still leaves the older bytes in use, as cheios counts
        // them too.
        janela = qMin(Janela, cheios);
        // Capped at 90 in case more is read than total announced. With 10 of 40 MiB done, 10 * 90
        // / 40 gives 22. Only this calling thread reports, never the workers.
        if (total > 0) progresso.informa(int(qMin<qint64>(feitos * 90 / total, 90)));
        if (!progresso.continua) return ZIP_ER_CANCELLED;
        if (fim) break;
    }
    d.tamanho = zip_uint64_t(feitos);
    // Pushes out QFile's buffer, so that a late write error is reported here and not lost when the
    // file closes.
    if (!saida.flush()) return ErroGravacao;
    return 0;
}

// The deflated data as libzip's source: it states the method, sizes and CRC, so libzip copies the
// data as it is.
zip_int64_t FonteDeflacionada(void* estado, void* dados, zip_uint64_t tamanho, zip_source_cmd_t comando) {
    // libzip drives this by command, and estado is the Deflacao that GravaBackup owns. Failures
    // are kept in d.erro and handed over when libzip asks with ZIP_SOURCE_ERROR.
    Deflacao& d = *static_cast<Deflacao*>(estado);
    switch (comando) {
    case ZIP_SOURCE_OPEN:
        d.leitura.setFileName(d.arquivo);
        if (d.leitura.open(QIODevice::ReadOnly)) return 0;
        zip_error_set(&d.erro, ZIP_ER_OPEN, 0);
        return -1;
    case ZIP_SOURCE_READ: {
        // At most 1 GiB a call; a shorter answer is allowed, and 0 marks the end of the data.
        const qint64 n = d.leitura.read(static_cast<char*>(dados), qint64(qMin<zip_uint64_t>(tamanho, 1 << 30)));
        if (n >= 0) return n;
        zip_error_set(&d.erro, ZIP_ER_READ, 0);
        return -1;
    }
    case ZIP_SOURCE_CLOSE:
        d.leitura.close();
        return 0;
    case ZIP_SOURCE_STAT: {
        zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, dados, tamanho, &d.erro);
        if (!st) return -1;
        zip_stat_init(st);
        // valid names the fields libzip may believe; one filled in but not listed here would be
        // ignored.
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME;
        st->size = d.tamanho;
        st->comp_size = d.comprimido;
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = zip_uint32_t(d.crc);
        st->mtime = std::time(nullptr);
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&d.erro, dados, tamanho);
    // Nothing to release: the Deflacao lives on GravaBackup's stack.
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The list ends with -1. No seek command is offered, so the data can only be read from
        // front to back.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&d.erro, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

ResultadoZip GravaBackup(const QString& caminhoBanco, const QString& arquivoZip,
                         const std::function<bool(int)>& progresso) {
    // Checked before opening, so a wrong path is reported as a missing source.
    if (!QFileInfo(caminhoBanco).isFile()) return Falha(ErroBancoOrigem);
    if (MesmoArquivo(caminhoBanco, arquivoZip))
        return Falha(ErroGravacao, QStringLiteral("O backup não pode ser gravado sobre o próprio banco de dados."));
    try {
        auto banco = BancoDados::abre(caminhoBanco);
        // SQLite reads the file only when a query needs it, so this one makes a file that is no
        // database fail here.
        banco->valor(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    } catch (const ErroBanco&) {
        return Falha(ErroBancoOrigem);
    }

    // Declared ahead of deflacao and za, therefore destroyed after them: the files are closed by
    // the time they are removed.
    Temporarios temporarios;
    const QString copia = TemporarioAoLado(arquivoZip, QStringLiteral("mdb"));
    const QString zipTemporario = TemporarioAoLado(arquivoZip, QStringLiteral("zip"));
    temporarios.arquivos = {copia, zipTemporario};

    // A snapshot made by the engine: other programs may go on writing meanwhile.
    try {
        CopiaVerificada(caminhoBanco, copia);
    } catch (const ErroBanco& e) {
        // These two numbers put the fault on the source database; any other counts as a failure to
        // write the copy.
        return Falha(e.numero() == 3049 || e.numero() == 3343 ? ErroBancoOrigem : ErroGravacao);
    }

    // One object serves Deflaciona and both libzip callbacks, so the percentage runs on from one
    // to the next and a refusal in either phase is remembered.
    Progresso estado{&progresso};
    estado.informa(0);
    Deflacao deflacao;
    deflacao.arquivo = TemporarioAoLado(arquivoZip, QStringLiteral("deflate"));
    temporarios.arquivos << deflacao.arquivo;
    zip_error_init(&deflacao.erro);
    // Declared before za, so the error object is still valid while za is being discarded on an
    // early return.
    const std::unique_ptr<zip_error_t, void (*)(zip_error_t*)> fimErro(&deflacao.erro, zip_error_fini);
    if (const int codigo = Deflaciona(copia, deflacao, estado)) return Falha(codigo);
    // The copy is no longer needed: the disk holds only the archives from here on.
    RemoveComJornal(copia);

    int erro = 0;
    std::unique_ptr<zip_t, FechaZip> za(zip_open(Nativo(zipTemporario).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro));
    if (!za) return Falha(erro == ZIP_ER_OPEN || erro == ZIP_ER_TMPOPEN ? ErroGravacao : erro);
    // libzip's own share, the copy of the deflated data, is the last tenth of the progress.
    zip_register_progress_callback_with_state(za.get(), 0.01, AoProgredir, nullptr, &estado);
    zip_register_cancel_callback_with_state(za.get(), AoCancelar, nullptr, &estado);
    zip_source_t* fonte = zip_source_function(za.get(), FonteDeflacionada, &deflacao);
    if (!fonte) return Falha(CodigoDe(zip_get_error(za.get())));
    // On success the archive owns fonte. Only a failed add leaves it to be freed here; freeing it
    // in both cases would release it twice.
    const zip_int64_t indice = zip_file_add(za.get(), NomeEntrada.toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8);
    if (indice < 0) {
        zip_source_free(fonte);
        return Falha(CodigoDe(zip_get_error(za.get())));
    }
    // Unix modes sit in the upper 16 bits: a regular file with 0644 is 0x81A4, stored as
    // 0x81A40000. RecuperaBackup tests this file type.
    zip_file_set_external_attributes(za.get(), zip_uint64_t(indice), 0, ZIP_OPSYS_UNIX,
                                     zip_uint32_t(S_IFREG | 0644) << 16);
    // zip_close writes the whole archive; on failure the handle stays ours to discard.
    if (zip_close(za.get()) != 0) {
        // Read before returning, while the handle still exists. A refusal by the caller takes
        // precedence over whatever code libzip left.
        const int codigo = CodigoDe(zip_get_error(za.get()));
        return Falha(!estado.continua ? ZIP_ER_CANCELLED : codigo);
    }
    // A successful zip_close has already freed the handle; discarding it again would be a double
    // free.
    za.release();
    // Catches a refusal that zip_close did not act on, while the old backup is still in place.
    if (!estado.continua) return Falha(ZIP_ER_CANCELLED);

    if (!Sincroniza(zipTemporario, false)) return Falha(ErroGravacao);
    // rename replaces an existing backup in one step, but only within one file system, so the
    // temporary must be on the destination's.
    if (std::rename(Nativo(zipTemporario).constData(), Nativo(arquivoZip).constData()) != 0) return Falha(ErroGravacao);
    // The result is not tested: the new archive already bears its final name.
    Sincroniza(QFileInfo(arquivoZip).absolutePath(), true);
    estado.informa(100);
    return {};
}

ResultadoZip RecuperaBackup(const QString& arquivoZip, const QString& caminhoBanco,
                            const std::function<bool(int)>& progresso) {
    // Replacing the file under a running program would lose its writes or damage the file.
    comum::UsoExclusivo uso(caminhoBanco);
    // uso is a local, so it lives until the function returns, past the replacement of the file.
    if (!uso.obtido()) return Falha(ErroEmUso);

    int erro = 0;
    std::unique_ptr<zip_t, FechaZip> za(zip_open(Nativo(arquivoZip).constData(), ZIP_RDONLY, &erro));
    if (!za) return Falha(erro);

    // Only the bare Empresa.mdb is ever taken: any other entry, whatever its name, is left unread.
    const zip_int64_t total = zip_get_num_entries(za.get(), 0);
    zip_int64_t escolhida = -1;
    bool comPasta = false;
    for (zip_int64_t i = 0; i < total; ++i) {
        const char* bruto = zip_get_name(za.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!bruto) continue;
        const QString nome = QString::fromUtf8(bruto);
        // Case is ignored, so "EMPRESA.MDB" is accepted. A second match is refused, as nothing
        // tells which of the two is meant.
        if (nome.compare(NomeEntrada, Qt::CaseInsensitive) == 0) {
            if (escolhida >= 0)
                return Falha(ErroNomeInvalido, QStringLiteral("O arquivo de backup tem mais de um Empresa.mdb."));
            escolhida = i;
        } else {
            QString ultimo = nome;
            // Makes every separator a slash: "C:\dados\Empresa.mdb" ends in the section
            // "Empresa.mdb" and sets comPasta. That only selects the error reported; such an entry
            // is not extracted.
            ultimo.replace(QLatin1Char('\\'), QLatin1Char('/')).replace(QLatin1Char(':'), QLatin1Char('/'));
            if (ultimo.section(QLatin1Char('/'), -1).compare(NomeEntrada, Qt::CaseInsensitive) == 0) comPasta = true;
        }
    }
    if (escolhida < 0) return Falha(comPasta ? ErroNomeInvalido : ErroSemEmpresa);

    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    if (zip_file_get_external_attributes(za.get(), zip_uint64_t(escolhida), 0, &sistema, &atributos) == 0 &&
        sistema == ZIP_OPSYS_UNIX) {
        // A symbolic link has 0xA000 here and is refused, a regular file 0x8000. Zero means the
        // archive recorded no type, and is accepted.
        const unsigned tipo = (atributos >> 16) & S_IFMT;
        if (tipo != 0 && tipo != S_IFREG) return Falha(ErroNomeInvalido);
    }
    zip_stat_t estatistica;
    zip_stat_init(&estatistica);
    zip_stat_index(za.get(), zip_uint64_t(escolhida), 0, &estatistica);
    // With no known size this is 0, which skips the percentages, and the division by it, during
    // extraction.
    const zip_uint64_t tamanho = (estatistica.valid & ZIP_STAT_SIZE) ? estatistica.size : 0;

    Temporarios temporarios;
    const QString temporario = TemporarioAoLado(caminhoBanco, QStringLiteral("zip"));
    temporarios.arquivos = {temporario};

    Progresso estado{&progresso};
    estado.informa(0);
    {
        zip_file_t* entrada = zip_fopen_index(za.get(), zip_uint64_t(escolhida), 0);
        if (!entrada) return Falha(CodigoDe(zip_get_error(za.get())));
        // Closes the entry at the end of this block, as saida's destructor does the temporary,
        // before the checks below open it.
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> fechaEntrada(entrada, zip_fclose);
        QFile saida(temporario);
        if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate)) return Falha(ErroGravacao);
        QByteArray bloco(1 << 20, Qt::Uninitialized);
        zip_uint64_t lidos = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(entrada, bloco.data(), zip_uint64_t(bloco.size()));
            // libzip compares the CRC once the data have been read to the end, so reading on until
            // 0 is also the integrity check.
            if (n < 0) {
                const int codigo = CodigoDe(zip_file_get_error(entrada));
                return Falha(codigo == ZIP_ER_CRC || codigo == ZIP_ER_COMPRESSED_DATA || codigo == ZIP_ER_EOF
                                 ? ErroDanificado
                                 : codigo);
            }
            if (n == 0) break;
            if (saida.write(bloco.constData(), n) != n) return Falha(ErroGravacao);
            lidos += zip_uint64_t(n);
            // Stops at 99, since 100 is told only after the database has been replaced. 50 of 200
            // MiB gives 24.
            if (tamanho > 0) estado.informa(int(qMin<zip_uint64_t>(lidos * 99 / tamanho, 99)));
            if (!estado.continua) return Falha(ZIP_ER_CANCELLED);
        }
        // flush hands Qt's buffer to the system and fsync sends it to the disk; in the other order
        // the buffered bytes would be missed.
        if (!saida.flush() || ::fsync(saida.handle()) != 0) return Falha(ErroGravacao);
    }

    // Comes before the full verification, so that a file of another kind is told apart from a
    // damaged database.
    if (!CabecalhoSqlite(temporario)) return Falha(ErroNaoEBanco);
    try {
        VerificaBancoDoSistema(temporario);
    } catch (const ErroBanco& e) {
        return Falha(e.numero() == 3343 ? ErroOutroBanco : ErroDanificado);
    }
    // The restored file keeps the permissions the shared folder gave the old one.
    if (QFileInfo::exists(caminhoBanco)) QFile::setPermissions(temporario, QFile::permissions(caminhoBanco));
    try {
        // The first step that touches the existing database; every check has passed by now.
        Substitui(temporario, caminhoBanco);
    } catch (const ErroBanco&) {
        return Falha(ErroGravacao);
    }
    estado.informa(100);
    return {};
}

// Covers libzip's codes and this module's own in one switch, so the two sets must not share a
// value: a repeated case would not compile.
QString DescricaoErroZip(int codigo) {
    switch (codigo) {
    case ZIP_ER_OK:
        return QStringLiteral("Sem erro.");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("Arquivos zip em vários discos não são aceitos.");
    case ZIP_ER_RENAME:
        return QStringLiteral("Não foi possível renomear o arquivo temporário.");
    case ZIP_ER_CLOSE:
        return QStringLiteral("Não foi possível fechar o arquivo zip.");
    case ZIP_ER_SEEK:
        return QStringLiteral("Erro de posicionamento no arquivo.");
    case ZIP_ER_READ:
        return QStringLiteral("Erro de leitura.");
    case ZIP_ER_WRITE:
        return QStringLiteral("Erro de gravação.");
    case ZIP_ER_CRC:
        return QStringLiteral("Erro de CRC: o conteúdo do arquivo zip está corrompido.");
    case ZIP_ER_ZIPCLOSED:
        return QStringLiteral("O arquivo zip foi fechado.");
    case ZIP_ER_NOENT:
        return QStringLiteral("Arquivo não encontrado.");
    case ZIP_ER_EXISTS:
        return QStringLiteral("O arquivo já existe.");
    case ZIP_ER_OPEN:
        return QStringLiteral("Não foi possível abrir o arquivo.");
    case ZIP_ER_TMPOPEN:
        return QStringLiteral("Não foi possível criar o arquivo temporário.");
    case ZIP_ER_ZLIB:
        return QStringLiteral("Erro na compressão dos dados.");
    case ZIP_ER_MEMORY:
        return QStringLiteral("Memória insuficiente.");
    case ZIP_ER_CHANGED:
        return QStringLiteral("A entrada foi alterada.");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("Método de compressão não suportado.");
    case ZIP_ER_EOF:
        return QStringLiteral("Fim de arquivo inesperado.");
    case ZIP_ER_INVAL:
        return QStringLiteral("Argumento inválido.");
    case ZIP_ER_NOZIP:
        return QStringLiteral("O arquivo não é um arquivo zip.");
    case ZIP_ER_INTERNAL:
        return QStringLiteral("Erro interno.");
    case ZIP_ER_INCONS:
        return QStringLiteral("O arquivo zip está inconsistente ou danificado.");
    case ZIP_ER_REMOVE:
        return QStringLiteral("Não foi possível apagar o arquivo.");
    case ZIP_ER_DELETED:
        return QStringLiteral("A entrada foi apagada.");
    case ZIP_ER_ENCRNOTSUPP:
        return QStringLiteral("Método de criptografia não suportado.");
    case ZIP_ER_RDONLY:
        return QStringLiteral("O arquivo zip é somente leitura.");
    case ZIP_ER_NOPASSWD:
        return QStringLiteral("O arquivo zip pede uma senha.");
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("Senha incorreta.");
    case ZIP_ER_OPNOTSUPP:
        return QStringLiteral("Operação não suportada.");
    case ZIP_ER_INUSE:
        return QStringLiteral("O recurso ainda está em uso.");
    case ZIP_ER_TELL:
        return QStringLiteral("Erro ao obter a posição no arquivo.");
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("Os dados compactados estão danificados.");
    case ZIP_ER_CANCELLED:
        return QStringLiteral("Operação interrompida.");
    case ErroSemEmpresa:
        return QStringLiteral("O arquivo de backup não contém o banco de dados Empresa.mdb.");
    case ErroNaoEBanco:
        return QStringLiteral("O Empresa.mdb do backup não é um banco de dados.");
    case ErroOutroBanco:
        return QStringLiteral("O Empresa.mdb do backup não é um banco de dados do sistema.");
    case ErroDanificado:
        return QStringLiteral("O Empresa.mdb do backup está danificado ou incompleto.");
    case ErroEmUso:
        return QStringLiteral("O banco de dados está sendo usado por outro programa.");
    case ErroNomeInvalido:
        return QStringLiteral("O Empresa.mdb do backup está numa pasta ou é uma ligação; nada foi recuperado.");
    case ErroBancoOrigem:
        return QStringLiteral("O banco de dados Empresa.mdb não foi encontrado ou não pode ser lido.");
    case ErroGravacao:
        return QStringLiteral("Não foi possível gravar o arquivo de destino (disco cheio, sem permissão ou pasta "
                              "inexistente).");
    // Reached by codes with no case above, so the text is never empty.
    default:
        return QStringLiteral("Erro desconhecido.");
    }
}

QString TextoCodigo(int codigo) {
    // The space takes the place of the minus sign: 19 becomes " 19" and -5 stays "-5".
    return codigo < 0 ? QString::number(codigo) : QLatin1Char(' ') + QString::number(codigo);
}

} // namespace manut
