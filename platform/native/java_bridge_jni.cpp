/*
 * Joins a running JVM or starts one, and lets the game call Java by method name and kinds of value
 * instead of JNI signatures. Attach runs Init, which looks up the reflection methods that later
 * calls depend on. Call and CallStatic lead to Invoke, which finds and caches the Java method,
 * converts the arguments, makes the call and turns an exception into an empty value. Messages from
 * Java come in through SendMessageFromJava, which shares only the router pointer with the bridge,
 * under routerMutex. The bridge's own tables have no lock and rely on calls coming from one
 * thread.
 */
#include "platform/native/java_bridge_jni.h"

#include <dlfcn.h>
#include <jni.h>

#include <cstdlib>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/base/log.h"
#include "platform/base/utf16.h"

namespace eng {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_8;
// The bit that Java's reflection sets for static members: a public static method has modifiers
// 0x0009, and 0x0009 & 0x0008 is not 0.
constexpr jint kStaticModifier = 0x0008;

// Where the JVM's messages go; the bridge that started last owns it.
std::mutex routerMutex;
// Weak, so that this global does not keep a router alive once its owners have let it go.
std::weak_ptr<NativeMessageRouter> messageRouter;

// Copies UTF-16 units because JNI's own UTF-8 calls use a modified form that splits characters
// above U+FFFF into two surrogates. The length counts units, so an emoji such as U+1F600 takes
// two. A null string reads as an empty text.
std::string FromJava(JNIEnv* env, jstring text) {
  if (!text) return {};
  std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
  env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
  return Utf16::ToUtf8(units);
}

// Gives a local reference, which the caller's LocalFrame lets go; it must not be stored.
jstring ToJava(JNIEnv* env, std::string_view text) {
  const std::u16string units = Utf16::FromUtf8(text);
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

// Every local reference made inside one bridge operation is let go when it ends.
class LocalFrame {
 public:
  // PushLocalFrame gives 0 on success. The result is remembered because popping after a failed
  // push would end the frame of an outer operation.
  LocalFrame(JNIEnv* env, jint capacity) : env_(env), pushed_(env->PushLocalFrame(capacity) == 0) {}
  ~LocalFrame() {
    // Popping with null carries no reference out, so anything that must outlive the frame has to
    // be made global first.
    if (pushed_) env_->PopLocalFrame(nullptr);
  }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
  bool pushed_;
};

// Runs on whichever Java thread calls sendMessage, which need not be the game's thread.
void JNICALL SendMessageFromJava(JNIEnv* env, jclass, jstring receiver, jstring method, jstring message) {
  // Nothing may unwind into the JVM.
  try {
    if (!receiver || !method || !message) {
      Log::Warning("native message dropped: null receiver, method or message");
      return;
    }
    std::shared_ptr<NativeMessageRouter> router;
    {
      // The lock is held only while the pointer is taken. The shared_ptr then keeps the router
      // alive through Post, even if the bridge is destroyed meanwhile.
      std::lock_guard lock(routerMutex);
      router = messageRouter.lock();
    }
    if (!router) {
      Log::Warning("native message dropped: no game receives messages now");
      return;
    }
    router->Post(FromJava(env, receiver), FromJava(env, method), FromJava(env, message));
  } catch (...) {
    Log::Error("native message dropped: it could not be queued");
  }
}

// Lists the kinds for log lines and cache keys: an Int and a String give "int, String". The names
// stand in the order of JavaType, so a new kind must be added at the same place in both.
std::string KindsText(const JavaArgs& args) {
  static constexpr const char* kNames[] = {"null", "boolean", "int", "long", "double", "String", "Object"};
  std::string text;
  for (const JavaValue& arg : args) text += (text.empty() ? "" : ", ") + std::string(kNames[int(arg.Type())]);
  return text;
}

bool IsPrimitiveName(const std::string& name) {
  // These are the names Class.getName gives for primitive types. Boxed types such as
  // java.lang.Integer are absent and count as objects. A method that takes a byte, char, short or
  // float is not matched, since no JavaType stands for those.
  static const std::set<std::string> kPrimitive = {"boolean", "byte",  "char",   "short", "int",
                                                   "long",    "float", "double", "void"};
  return kPrimitive.contains(name);
}

}  // namespace

struct JavaBridgeJni::Impl {
  struct Held {
    // A global reference owned by this table, or null once released.
    jobject ref;
    // Used in log lines and in the keys of the method cache: the class name, or for a returned
    // object the call it came from.
    std::string name;
  };

  JavaVM* vm = nullptr;
  std::shared_ptr<NativeMessageRouter> router;
  // A handle's id is its position plus one. Released entries stay in place, so ids are not reused.
  std::vector<Held> objects;
  jclass stringClass = nullptr;
  // Method ids are not references and need no release; they hold as long as their class stays
  // loaded, which the JVM's own core classes do.
  jmethodID classGetName = nullptr, classGetMethods = nullptr, classGetField = nullptr, classGetLoader = nullptr;
  jmethodID memberGetName = nullptr, memberGetModifiers = nullptr, methodGetParameters = nullptr;
  jmethodID methodGetReturn = nullptr, fieldGetType = nullptr, objectToString = nullptr, loaderLoadClass = nullptr;
  // Stays null when Init finds no host player class, and FindClass then has no second place to
  // look.
  jobject hostLoader = nullptr;
  // Holds failed lookups too, as null ids, so a missing method is searched for once per key.
  std::unordered_map<std::string, jmethodID> methods;
  std::set<std::string> reported;

  // A JNIEnv belongs to one thread, so it is asked for in each operation instead of being stored.
  // A thread the JVM does not know yet is attached on first use. Callers must be ready for null.
  JNIEnv* Env() {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) == JNI_EDETACHED &&
        vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
      Log::Error("java bridge: this thread cannot join the JVM");
      return nullptr;
    }
    return env;
  }

  bool Init(JNIEnv* env);

  // Makes the reference global, so it survives the caller's LocalFrame. A null reference gives the
  // null handle and takes no slot. The same Java object kept twice gets two handles, each to be
  // released on its own.
  JavaObject Keep(JNIEnv* env, jobject local, std::string name) {
    if (!local) return {};
    objects.push_back({env->NewGlobalRef(local), std::move(name)});
    return JavaObject{static_cast<std::uint32_t>(objects.size())};
  }

  const Held* Get(JavaObject object) const {
    // The pointer handed out lies in objects and holds only until the next Keep, which may move
    // the table.
    if (!object || object.id > objects.size() || !objects[object.id - 1].ref) return nullptr;
    return &objects[object.id - 1];
  }

  void ReportOnce(const std::string& line) {
    if (reported.insert(line).second) Log::Warning(line);
  }

  // Logs and clears a pending Java exception; true when there was one.
  bool TakeException(JNIEnv* env, const std::string& where) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before toString is called, because JNI allows hardly any calls while an exception is
    // pending.
    env->ExceptionClear();
    std::string text = "unknown";
    if (thrown) {
      jstring described = static_cast<jstring>(env->CallObjectMethod(thrown, objectToString));
      // toString may throw as well; the text then stays "unknown".
      if (env->ExceptionCheck()) {
        env->ExceptionClear();
      } else {
        text = FromJava(env, described);
      }
    }
    Log::Error("Java exception in " + where + ": " + text);
    return true;
  }

  // Reflection calls that cannot fail in practice still have their exceptions checked and cleared.
  template <typename... A>
  static jobject Reflect(JNIEnv* env, jobject target, jmethodID method, A... args) {
    // A null answer means either that the method threw or that it returned null; the exception is
    // not logged here, so a caller that cares reports the null itself.
    jobject out = env->CallObjectMethod(target, method, args...);
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
      return nullptr;
    }
    return out;
  }

  std::string ReflectText(JNIEnv* env, jobject target, jmethodID method) {
    return FromJava(env, static_cast<jstring>(Reflect(env, target, method)));
  }

  std::string ClassName(JNIEnv* env, jclass javaClass) {
    return javaClass ? ReflectText(env, javaClass, classGetName) : "";
  }

  // The Java name of a kind's primitive type; null for strings and objects.
  static const char* PrimitiveName(JavaType type) {
    switch (type) {
      case JavaType::Void:
        return "void";
      case JavaType::Bool:
        return "boolean";
      case JavaType::Int:
        return "int";
      case JavaType::Long:
        return "long";
      case JavaType::Double:
        return "double";
      case JavaType::String:
      case JavaType::Object:
        break;
    }
    return nullptr;
  }

  // Decides whether an argument may be passed to a parameter of this class. Primitive kinds must
  // match exactly, with no widening or boxing: an Int does not fit a long or an Integer parameter.
  bool Accepts(JNIEnv* env, jclass parameter, const JavaValue& arg) {
    const std::string name = ClassName(env, parameter);
    // A void argument stands for a null object.
    if (arg.Type() != JavaType::Void)
      if (const char* primitive = PrimitiveName(arg.Type())) return name == primitive;
    if (IsPrimitiveName(name)) return false;
    // A text also fits wider parameters such as CharSequence or Object.
    if (arg.Type() == JavaType::String) return env->IsAssignableFrom(stringClass, parameter);
    const Held* held = Get(arg.AsObject());
    // A null or released handle is passed as null, which suits any parameter that is not
    // primitive.
    return !held || env->IsInstanceOf(held->ref, parameter);
  }

  // A String result must be declared as exactly java.lang.String, because the answer is later read
  // as a jstring. An Object result takes any type that is not primitive, String included, and Void
  // takes only void.
  static bool Returns(const std::string& name, JavaType result) {
    if (const char* primitive = PrimitiveName(result)) return name == primitive;
    if (result == JavaType::String) return name == "java.lang.String";
    return !IsPrimitiveName(name);
  }

  jmethodID Resolve(JNIEnv* env, jclass javaClass, std::string_view name, bool isStatic, JavaType result,
                    const JavaArgs& args);
  JavaValue Invoke(jobject target, std::string targetName, bool isStatic, std::string_view method, JavaType result,
                   const JavaArgs& args);
};

// Fails only when the JVM's own classes or methods cannot be looked up. Without a host player
// class, or without its native method, the bridge still works for calls into Java, so the answer
// is true.
bool JavaBridgeJni::Impl::Init(JNIEnv* env) {
  LocalFrame frame(env, 16);
  jclass classClass = env->FindClass("java/lang/Class");
  jclass methodClass = env->FindClass("java/lang/reflect/Method");
  jclass fieldClass = env->FindClass("java/lang/reflect/Field");
  jclass objectClass = env->FindClass("java/lang/Object");
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  // Made global because Accepts needs it long after this frame has ended.
  stringClass = static_cast<jclass>(env->NewGlobalRef(env->FindClass("java/lang/String")));
  if (env->ExceptionCheck() || !stringClass) {
    TakeException(env, "the JVM's own classes");
    return false;
  }
  classGetName = env->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
  classGetMethods = env->GetMethodID(classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
  classGetField = env->GetMethodID(classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
  classGetLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
  memberGetName = env->GetMethodID(methodClass, "getName", "()Ljava/lang/String;");
  memberGetModifiers = env->GetMethodID(methodClass, "getModifiers", "()I");
  methodGetParameters = env->GetMethodID(methodClass, "getParameterTypes", "()[Ljava/lang/Class;");
  methodGetReturn = env->GetMethodID(methodClass, "getReturnType", "()Ljava/lang/Class;");
  fieldGetType = env->GetMethodID(fieldClass, "getType", "()Ljava/lang/Class;");
  objectToString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
  loaderLoadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  if (TakeException(env, "the JVM's reflection")) return false;

  std::string playerName(kHostPlayerClass);
  // JNI's FindClass wants slashes: com.example.Tools is looked up as com/example/Tools.
  for (char& c : playerName) c = c == '.' ? '/' : c;
  jclass player = env->FindClass(playerName.c_str());
  if (!player) {
    env->ExceptionClear();
    Log::Warning("java bridge: no host player class " + std::string(kHostPlayerClass) + "; Java cannot send messages");
    return true;
  }
  // On the phone the game's classes come from the host's loader, not the system one.
  jobject loader = Reflect(env, player, classGetLoader);
  if (loader) hostLoader = env->NewGlobalRef(loader);
  // The name and signature must equal the native method declared in the Java class: three strings
  // in, nothing out.
  static const JNINativeMethod kSendMessage = {
      const_cast<char*>("sendMessage"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
      reinterpret_cast<void*>(&SendMessageFromJava)};
  // A class without such a method makes this fail with a Java exception pending, which must be
  // cleared before further JNI calls.
  if (env->RegisterNatives(player, &kSendMessage, 1) != JNI_OK) {
    TakeException(env, "registering sendMessage");
    Log::Warning("java bridge: the host player class has no native sendMessage; Java cannot send messages");
  }
  return true;
}

// Walks the public methods, inherited ones included, and takes the first that fits by name, static
// or not, number of parameters, result and each argument. Overloads are not ranked, so the first
// fit in the order Java lists them wins. Null means that none fits.
jmethodID JavaBridgeJni::Impl::Resolve(JNIEnv* env, jclass javaClass, std::string_view name, bool isStatic,
                                       JavaType result, const JavaArgs& args) {
  jobjectArray candidates = static_cast<jobjectArray>(Reflect(env, javaClass, classGetMethods));
  if (!candidates) return nullptr;
  const jsize count = env->GetArrayLength(candidates);
  for (jsize i = 0; i < count; ++i) {
    // One frame for each candidate lets go of its references on every way out of the pass;
    // otherwise they would pile up over a class with hundreds of methods.
    LocalFrame frame(env, 16);
    jobject candidate = env->GetObjectArrayElement(candidates, i);
    if (ReflectText(env, candidate, memberGetName) != name) continue;
    const jint modifiers = env->CallIntMethod(candidate, memberGetModifiers);
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
      continue;
    }
    if (((modifiers & kStaticModifier) != 0) != isStatic) continue;
    jobjectArray parameters = static_cast<jobjectArray>(Reflect(env, candidate, methodGetParameters));
    if (!parameters || env->GetArrayLength(parameters) != static_cast<jsize>(args.size())) continue;
    bool fits = Returns(ClassName(env, static_cast<jclass>(Reflect(env, candidate, methodGetReturn))), result);
    // Stops at the first argument that does not fit, and is skipped when the result already
    // failed.
    for (std::size_t k = 0; fits && k < args.size(); ++k) {
      fits = Accepts(env, static_cast<jclass>(env->GetObjectArrayElement(parameters, static_cast<jsize>(k))), args[k]);
    }
    // The id is not a reference, so it may leave the frame that is popped here.
    if (fits) return env->FromReflectedMethod(candidate);
  }
  return nullptr;
}

JavaValue JavaBridgeJni::Impl::Invoke(jobject target, std::string targetName, bool isStatic, std::string_view method,
                                      JavaType result, const JavaArgs& args) {
  JNIEnv* env = Env();
  if (!env) return JavaValue::EmptyOf(result);
  // Each text argument makes one local reference, so the room grows with the number of arguments.
  LocalFrame frame(env, static_cast<jint>(16 + args.size()));
  const std::string where = targetName + "." + std::string(method);
  const std::string signature = where + "(" + KindsText(args) + ")";

  // The result kind belongs to the key because Resolve also selects by it. A static open on
  // com.example.Tools with a text argument and a Bool result gives "static
  // com.example.Tools.open(String) -> 1".
  std::string key = (isStatic ? "static " : "") + signature + " -> " + std::to_string(int(result));
  for (const JavaValue& arg : args) {
    // Accepts looks at the object's actual class, so two objects may lead to different overloads
    // although both read as "Object" in the signature.
    if (arg.Type() == JavaType::Object) key += " #" + std::to_string(arg.AsObject().id);
  }
  // For an object this is its runtime class, so public methods added by a subclass are found as
  // well.
  jclass javaClass = isStatic ? static_cast<jclass>(target) : env->GetObjectClass(target);
  auto cached = methods.find(key);
  jmethodID id = cached != methods.end() ? cached->second : Resolve(env, javaClass, method, isStatic, result, args);
  // Stored even when null: the next call with this key skips the search and goes straight to the
  // empty answer.
  methods[key] = id;
  if (!id) {
    ReportOnce("java bridge: no method " + signature + " with that result on " + targetName);
    return JavaValue::EmptyOf(result);
  }

  // A jvalue is a union without a tag, so the member written must be the one the Java parameter
  // reads. Accepts has ensured that: an Int only reaches an int parameter, which reads i.
  std::vector<jvalue> values(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    const JavaValue& arg = args[i];
    switch (arg.Type()) {
      case JavaType::Bool:
        values[i].z = arg.AsBool() ? JNI_TRUE : JNI_FALSE;
        break;
      case JavaType::Int:
        values[i].i = arg.AsInt();
        break;
      case JavaType::Long:
        values[i].j = arg.AsLong();
        break;
      case JavaType::Double:
        values[i].d = arg.AsDouble();
        break;
      case JavaType::String:
        values[i].l = ToJava(env, arg.AsString());
        break;
      case JavaType::Void:
      case JavaType::Object: {
        const Held* held = Get(arg.AsObject());
        // The table's own global reference is passed on, so no new reference is made; a void
        // argument or a dead handle becomes null.
        values[i].l = held ? held->ref : nullptr;
        break;
      }
    }
  }

  JavaValue answer;
  const jvalue* v = values.data();
  jclass c = javaClass;
  switch (result) {
    case JavaType::Void:
      isStatic ? env->CallStaticVoidMethodA(c, id, v) : env->CallVoidMethodA(target, id, v);
      break;
    case JavaType::Bool:
      answer =
          (isStatic ? env->CallStaticBooleanMethodA(c, id, v) : env->CallBooleanMethodA(target, id, v)) == JNI_TRUE;
      break;
    case JavaType::Int:
      answer = std::int32_t{isStatic ? env->CallStaticIntMethodA(c, id, v) : env->CallIntMethodA(target, id, v)};
      break;
    case JavaType::Long:
      answer = std::int64_t{isStatic ? env->CallStaticLongMethodA(c, id, v) : env->CallLongMethodA(target, id, v)};
      break;
    case JavaType::Double:
      answer = isStatic ? env->CallStaticDoubleMethodA(c, id, v) : env->CallDoubleMethodA(target, id, v);
      break;
    case JavaType::String:
    case JavaType::Object: {
      jobject out = isStatic ? env->CallStaticObjectMethodA(c, id, v) : env->CallObjectMethodA(target, id, v);
      // The reference means nothing after an exception, and reading or keeping it would need JNI
      // calls that are not allowed while one is pending. The check after the switch logs and
      // clears it.
      if (env->ExceptionCheck()) break;
      answer = result == JavaType::String ? JavaValue(FromJava(env, static_cast<jstring>(out)))
                                          : JavaValue(Keep(env, out, "result of " + where));
      break;
    }
  }
  // The primitive results are checked only here; after an exception their value is meaningless and
  // is dropped.
  if (TakeException(env, where)) return JavaValue::EmptyOf(result);
  return answer;
}

JavaBridgeJni::JavaBridgeJni(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

JavaBridgeJni::~JavaBridgeJni() {
  {
    std::lock_guard lock(routerMutex);
    // A bridge attached later may have put its own router here, and that one must go on receiving
    // messages.
    if (messageRouter.lock() == impl_->router) messageRouter.reset();
  }
  JNIEnv* env = impl_->Env();
  if (!env) return;
  // Global references keep Java objects from being collected, so the ones still held are let go
  // here. The JVM itself keeps running, and a later StartVm can join it.
  for (auto& held : impl_->objects) {
    if (held.ref) env->DeleteGlobalRef(held.ref);
  }
  if (impl_->stringClass) env->DeleteGlobalRef(impl_->stringClass);
  if (impl_->hostLoader) env->DeleteGlobalRef(impl_->hostLoader);
}

// Gives null when there is no JVM, when the thread cannot join it or when Init fails.
std::unique_ptr<JavaBridgeJni> JavaBridgeJni::Attach(void* javaVm, std::shared_ptr<NativeMessageRouter> router) {
  auto impl = std::make_unique<Impl>();
  impl->vm = static_cast<JavaVM*>(javaVm);
  impl->router = std::move(router);
  JNIEnv* env = impl->vm ? impl->Env() : nullptr;
  if (!env || !impl->Init(env)) {
    Log::Error("java bridge: the JVM could not be joined");
    return nullptr;
  }
  {
    // Set only after Init has succeeded, so a failed attempt leaves an earlier bridge's router in
    // place. Until then a message from Java goes to that earlier router or is dropped.
    std::lock_guard lock(routerMutex);
    messageRouter = impl->router;
  }
  return std::unique_ptr<JavaBridgeJni>(new JavaBridgeJni(std::move(impl)));
}

std::unique_ptr<JavaBridgeJni> JavaBridgeJni::StartVm(const VmOptions& vm,
                                                      std::shared_ptr<NativeMessageRouter> router) {
  using GetCreated = jint (*)(JavaVM**, jsize, jsize*);
  using Create = jint (*)(JavaVM**, void**, void*);
  std::string library = PARLOR_JVM_LIBRARY;
  // With JAVA_HOME set to /opt/jdk this tries /opt/jdk/lib/server/libjvm.so first; an empty
  // variable counts as unset.
  if (const char* home = std::getenv("JAVA_HOME"); home && *home) library = std::string(home) + "/lib/server/libjvm.so";
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
  // Falls back to the built-in library name, unless that is the one that has just failed.
  if (!handle && library != PARLOR_JVM_LIBRARY) handle = dlopen(PARLOR_JVM_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
  auto getCreated = handle ? reinterpret_cast<GetCreated>(dlsym(handle, "JNI_GetCreatedJavaVMs")) : nullptr;
  auto create = handle ? reinterpret_cast<Create>(dlsym(handle, "JNI_CreateJavaVM")) : nullptr;
  if (!getCreated || !create) {
    Log::Error("java bridge: no JVM library at " + library);
    return nullptr;
  }
  JavaVM* javaVm = nullptr;
  jsize running = 0;
  // A process cannot hold two JVMs at once, so a running one is joined, and the class path and
  // options in vm are then not used.
  if (getCreated(&javaVm, 1, &running) == JNI_OK && running > 0) return Attach(javaVm, std::move(router));

  std::vector<std::string> texts = {"-Djava.class.path=" + vm.classPath};
  texts.insert(texts.end(), vm.options.begin(), vm.options.end());
  std::vector<JavaVMOption> options(texts.size());
  // The options point into texts, so texts must be complete before this loop and stay unchanged
  // until the JVM has been created; adding a text later could move the strings.
  for (std::size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();
  JavaVMInitArgs init{};
  init.version = kJniVersion;
  init.nOptions = static_cast<jint>(options.size());
  init.options = options.data();
  // An option the JVM does not know makes the start fail instead of being skipped.
  init.ignoreUnrecognized = JNI_FALSE;
  JNIEnv* env = nullptr;
  if (create(&javaVm, reinterpret_cast<void**>(&env), &init) != JNI_OK) {
    Log::Error("java bridge: the JVM could not be started");
    return nullptr;
  }
  // The thread that created the JVM already belongs to it, so Env() finds it without attaching.
  return Attach(javaVm, std::move(router));
}

// Looks through JNI first and then through the host's class loader. Unlike the desktop host, each
// successful lookup makes a new handle, even for the same class, so callers should keep the handle
// instead of asking again.
JavaObject JavaBridgeJni::FindClass(std::string_view className) {
  JNIEnv* env = impl_->Env();
  if (!env) return {};
  LocalFrame frame(env, 8);
  std::string path(className);
  for (char& c : path) c = c == '.' ? '/' : c;
  jclass found = env->FindClass(path.c_str());
  if (!found) {
    // A failed lookup leaves a Java exception pending, which has to go before the loader can be
    // called.
    env->ExceptionClear();
    if (impl_->hostLoader) {
      // loadClass takes the name with dots, so className is passed as it came and not the path
      // with slashes.
      found =
          static_cast<jclass>(env->CallObjectMethod(impl_->hostLoader, impl_->loaderLoadClass, ToJava(env, className)));
      env->ExceptionClear();
    }
  }
  if (!found) {
    impl_->ReportOnce("java bridge: no class " + std::string(className));
    return {};
  }
  return impl_->Keep(env, found, std::string(className));
}

JavaValue JavaBridgeJni::CallStatic(JavaObject javaClass, std::string_view method, JavaType result,
                                    const JavaArgs& args) {
  const Impl::Held* held = impl_->Get(javaClass);
  if (!held) return JavaValue::EmptyOf(result);
  return impl_->Invoke(held->ref, held->name, true, method, result, args);
}

JavaValue JavaBridgeJni::Call(JavaObject object, std::string_view method, JavaType result, const JavaArgs& args) {
  const Impl::Held* held = impl_->Get(object);
  if (!held) return JavaValue::EmptyOf(result);
  // On a class handle this calls methods of the java.lang.Class object itself, such as getName,
  // since the lookup starts from the runtime class of the reference.
  return impl_->Invoke(held->ref, held->name, false, method, result, args);
}

JavaValue JavaBridgeJni::GetStaticField(JavaObject javaClass, std::string_view field, JavaType type) {
  const Impl::Held* held = impl_->Get(javaClass);
  JNIEnv* env = held ? impl_->Env() : nullptr;
  if (!env) return JavaValue::EmptyOf(type);
  LocalFrame frame(env, 8);
  const std::string where = held->name + "." + std::string(field);
  jclass c = static_cast<jclass>(held->ref);
  // getField sees public fields only, inherited ones included, and throws for an unknown name;
  // Reflect turns that into null.
  jobject reflected = Impl::Reflect(env, c, impl_->classGetField, ToJava(env, field));
  if (!reflected) {
    impl_->ReportOnce("java bridge: no public field " + where);
    return JavaValue::EmptyOf(type);
  }
  const std::string typeName =
      impl_->ClassName(env, static_cast<jclass>(Impl::Reflect(env, reflected, impl_->fieldGetType)));
  // The readers below do not convert, so the declared type must match the asked kind: asking for
  // Long on an int field warns once and answers 0. Void is refused because no field can have it.
  if (!Impl::Returns(typeName, type) || type == JavaType::Void) {
    impl_->ReportOnce("java bridge: field " + where + " is a " + typeName);
    return JavaValue::EmptyOf(type);
  }
  jfieldID id = env->FromReflectedField(reflected);
  JavaValue answer;
  switch (type) {
    case JavaType::Bool:
      answer = env->GetStaticBooleanField(c, id) == JNI_TRUE;
      break;
    case JavaType::Int:
      answer = std::int32_t{env->GetStaticIntField(c, id)};
      break;
    case JavaType::Long:
      answer = std::int64_t{env->GetStaticLongField(c, id)};
      break;
    case JavaType::Double:
      answer = env->GetStaticDoubleField(c, id);
      break;
    case JavaType::String:
      answer = FromJava(env, static_cast<jstring>(env->GetStaticObjectField(c, id)));
      break;
    case JavaType::Object:
      // Reading the field twice gives two handles to the same object, each with its own release.
      answer = impl_->Keep(env, env->GetStaticObjectField(c, id), where);
      break;
    case JavaType::Void:
      break;
  }
  if (impl_->TakeException(env, where)) return JavaValue::EmptyOf(type);
  return answer;
}

void JavaBridgeJni::Release(JavaObject object) {
  // A null handle or a second release ends here, so a reference is not deleted twice.
  if (!impl_->Get(object)) return;
  JNIEnv* env = impl_->Env();
  auto& held = impl_->objects[object.id - 1];
  if (env) env->DeleteGlobalRef(held.ref);
  // The null marks the slot as dead for Get and keeps the positions of all other handles.
  held.ref = nullptr;
}

}  // namespace eng
